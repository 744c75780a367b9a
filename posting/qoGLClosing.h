#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TqoGlobal;
class TqoQuery;

// What one sub-ledger keeps of a posted month: its figures as of the month's last day, so
// that its readers start there instead of at the first document. Nothing dated in a posted
// month changes any more, so the figures stay true until the month is taken back.
struct TClosingWriter {
    // Names the kept figures: readers ask TDBPosting::LastClosing for it.
    QString Caption;
    // The tables it fills, each with a Periode column; the run clears the period's rows
    // before writing and when the period is taken back.
    QStringList Tables;
    // Fills the tables for Periode ending on End (INSERT ... SELECT through Query), inside
    // the run's transaction. False when a statement failed (its error has been shown).
    std::function<bool(TqoGlobal* Global, TqoQuery& Query, int Periode, const QDate& End)> Write;
};

// Every sub-ledger's writer, in the order the run writes them.
QList<TClosingWriter> ClosingWriters();
