#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "foundation/qoCurrency.h"

class TqoDBMySQL;
class TqoMemDataSet;

// What later documents hold of a used document opened again for edit (an invoice of either
// side that returns, receipts or payments name): per stored line the item and the quantity
// they took, and what was paid of it. The edit may not drop such a line, put another item on
// it or bring it below what was taken, nor bring Netto below what was paid. Read again inside
// the save, so that what was taken since the question counts.
class TqoTakenLines {
public:
    // KeyField: the lines' key ("IdTJualD").
    explicit TqoTakenLines(QString KeyField);

    // TakenSql answers per taken line KeyField, IdMBrg, KdMBrg and Qty; PaidSql one row with
    // Jml. Inside a transaction (the save) they are read under the document's lock row Lock
    // (qoReturn::SourceLockName), which the returns and payments of it take too. False when
    // either could not be read or the lock not taken (the error has been shown).
    bool Read(TqoDBMySQL* Connection, const QString& TakenSql, const QString& PaidSql, const QString& Lock);
    void Clear();

    // The current line of Lines: another item than was taken, or a quantity below it; Column
    // names the field to select. Empty when the line may stay as it is.
    QString LineRefusal(TqoMemDataSet& Lines, QString& Column) const;
    // The current line may not be deleted: its text; empty when it may.
    QString DeleteRefusal(TqoMemDataSet& Lines) const;
    // The whole document: a taken line gone, changed or below what was taken, or Netto below
    // what was paid; empty when none.
    QString Refusal(const TqoMemDataSet& Lines, const Currency& Netto) const;

    Currency Paid() const { return paid_; }

    // A document whose lines take from the used one's lines: its line and header tables and
    // the key joining them ("qoARTRJualD", "qoARTRJual", "IdTRJual").
    struct TTaker {
        const char* Lines;
        const char* Header;
        const char* Key;
    };
    // The TakenSql of Read for the document Id of LineTable (key LineKey, header key
    // HeaderKey): per line the live documents of Takers name, the larger of what each kind
    // took (a return drawn from a receipt names the line twice).
    static QString TakenSql(const QString& LineTable, const QString& LineKey, const QString& HeaderKey, int Id,
                            const QList<TTaker>& Takers);
    // The PaidSql of Read: what the live settlement documents (item lines Lines of Header,
    // joined on Key) paid of the open item "T" Id.
    static QString PaidSql(const TTaker& Settlement, int Id);

private:
    struct TTaken {
        int IdMBrg = 0;
        QString KdMBrg{};
        qint64 Qty = 0;
    };
    // The stored current line of Lines that a later document names, or null.
    const TTaken* takenAt(TqoMemDataSet& Lines) const;
    QString key_;
    QHash<int, TTaken> taken_;
    Currency paid_;
};
