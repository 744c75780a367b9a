#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The ledger rows of one kind of source, declared rather than written as SQL: the frame turns
// each row kind into one INSERT INTO qoGLLJurnalHrn ... SELECT over every source row of the
// period. A new kind of document is a TPostingSource and its TPostingRow list, nothing more.

// Where the rows come from: FROM text with the header as m (and its lines as d), and the
// expressions of the ledger columns that every row kind of the source shares.
struct TPostingSource {
    QString Code;        // JenisTrans
    QString From;        // "qoINTPenyesuaian m JOIN qoINTPenyesuaianD d ON ..." with joins
    QString IdTrans;     // header key
    QString BuktiTrans;  // number
    QString TglTrans;    // date of the entry
    QString TglCreate;   // orders one day's documents
    QString Live;        // the rows that count at all ("m.Hapus = 0 AND m.Void = 0")
    QString DateColumn;  // the date the period range applies to; empty: no range
    QString IdMCurrency;  // empty: the default currency and rate 1
    QString Kurs;
};

// A document of header m and lines d: Name is the table name without its prefix
// ("TPenyesuaian" in qoINTPenyesuaian), so that the columns are Id<Name>, Bukti<Name> ...
// Joins are LEFT OUTER JOINs of the masters the rows need.
TPostingSource DocumentSource(const QString& Code, const QString& Prefix, const QString& Name,
                              const QString& Joins = QString());

// One row kind. Amount is the value before the sign; its sign (or that of SignOf, when
// given) picks OrderBy: OrderPos when zero or positive, else OrderNeg. The amount written is
// Sign x Amount, rounded to two decimals, so that what a document leaves over is rounding.
struct TPostingRow {
    QString Account;       // IdMPrk: NULL or 0 counts as missing
    QString Amount;
    int Sign = 1;
    int OrderPos = 1;
    int OrderNeg = 1;
    QString SignOf;
    QString IdTransD = QStringLiteral("0");  // the line key for rows made per line
    QStringList Keterangan;  // parts joined; a literal through Text(), a column through Col()
    QString Filter;          // which source rows give this row
    QString GroupBy;         // rows made per document: the grouping
    QString Having;          // which groups give a row
    QString Missing;         // what the account is, named when it does not resolve
    QString From;            // empty: the source's; another line table of the same header
    QString IdMCurrency;     // empty: the source's currency and rate
    QString Kurs;
};

// Documents of a kind that cannot be posted: the period holding one is refused with their
// numbers, rather than posted without them.
struct TPostingRefusal {
    QString From;    // header m (and lines d); empty: none is refused
    QString Having;  // per document
    QString Reason;  // what is wrong with them
};

// A kind of document the run posts: its caption, its source and its row kinds.
struct TPostingKind {
    QString Caption;
    TPostingSource Source;
    QList<TPostingRow> Rows;
    QList<TPostingRefusal> Refusals;
    // What puts a document of this kind out of balance, asked in order of each document the
    // rounding step finds off by more than the tolerance: the first that holds is named beside
    // it, with what to do.
    QList<TPostingRefusal> Causes;
    // Its rows put a price against a cost (a return to the supplier: the payable at the return's
    // price, the stock at the cost it leaves at), so what they differ by is rounded at any size.
    bool PriceAgainstCost = false;
};

// Description parts: a literal text, and a column or expression that may be NULL.
QString Text(const QString& Literal);
QString Col(const QString& Expression);

// The period the statements cover: dates of the source from Start (00:00) up to, not
// including, the day after End.
struct TPostingRange {
    int Periode = 0;
    QDate Start;
    QDate End;
    int DefaultCurrencyId = 0;
};

// The one statement of a row kind.
QString PostingInsertSQL(const TPostingSource& Source, const TPostingRow& Row,
                         const TPostingRange& Range);
// The live source rows of the period (SELECT Columns FROM ... WHERE live and in range).
QString PostingSourceSQL(const TPostingSource& Source, const TPostingRange& Range,
                         const QString& Columns);
// The date of the earliest live document of the kinds, as the one column Tgl of one row
// (NULL when there is none).
QString PostingFirstDateSQL(const QList<TPostingKind>& Kinds);
