#pragma once
#include <QList>
#include <QString>

class TqoQuery;

// The check every return of goods makes inside its save, for either side (the sales return
// against its goods receipt and invoice, the purchase return against its delivery note and
// purchase): its lines must come from its own sources, and no source line may give back more
// than it has left. Text and reads only; the caller holds the sources' lock rows.
namespace qoReturn {

// A source a return's lines draw from: the lines' column naming a source line (LineKey), the
// source's line table and its header key, which of the return's lines are weighed against
// it (Drawn, on the return's lines), and what else has taken from a source line s besides
// returns ("" or " + Coalesce((SELECT ...), 0)").
struct TSource {
    QString LineKey;      // "IdTLPBD"
    QString SourceLines;  // "qoINTLPBD"
    QString SourceKey;    // "IdTLPB"
    QString Drawn;        // "IdTLPBD <> 0"
    QString AlsoTaken;
};

// The return's tables and its sources, in the order their rules are checked.
struct TSide {
    QString Lines;    // "qoARTRJualD"
    QString Header;   // "qoARTRJual"
    QString Key;      // "IdTRJual"
    QString LineKey;  // "IdTRJualD"
    QList<TSource> Sources;
};

// With the return Id stored and its sources' ids SourceIds (in the order of Side.Sources; 0
// for none): Message names the first line not of its source, or else the first source line
// given back beyond what it has left with the other live returns left out; empty when none.
// False when a read failed (the error has been shown).
bool Refusal(TqoQuery& Q, const TSide& Side, int Id, const QList<int>& SourceIds, QString& Message);

// The lock row under which the documents drawing from one source weigh what it has left: the
// quantities of its lines, and as an open item its balance (payments, corrections, an edit of
// it weighing what was paid).
QString SourceLockName(const QString& Table, int Id);

}  // namespace qoReturn
