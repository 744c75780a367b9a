/*
 * Builds the SQL text of the posting run as strings and executes none of it. A row kind becomes
 * one INSERT ... SELECT: PostingInsertSQL works out the column expressions, PostingSourceSQL wraps
 * them in SELECT, FROM and WHERE, and the row's own filter, grouping and HAVING are appended after
 * that. The pieces are joined without separators, so a From text, joins included, has to end with
 * a newline, or its last word runs into WHERE.
 */
#include "posting/qoGLPostingRow.h"

#include "foundation/query/qoSQLFormat.h"

// Code GTJ, prefix qoGL and name TJurnal give qoGLTJurnal m joined to qoGLTJurnalD d on IdTJurnal,
// with m.BuktiTJurnal and m.TglTJurnal as number and date. The date also becomes DateColumn, so
// documents made here are limited to the period.
TPostingSource DocumentSource(const QString& Code, const QString& Prefix, const QString& Name,
                              const QString& Joins)
{
    const QString id = QStringLiteral("Id") + Name;
    TPostingSource s;
    s.Code = Code;
    s.From = Prefix + Name + QStringLiteral(" m\nJOIN ") + Prefix + Name + QStringLiteral("D d ON (d.") +
             id + QStringLiteral(" = m.") + id + QStringLiteral(")\n") + Joins;
    s.IdTrans = QStringLiteral("m.") + id;
    s.BuktiTrans = QStringLiteral("m.Bukti") + Name;
    s.TglTrans = QStringLiteral("m.Tgl") + Name;
    s.TglCreate = QStringLiteral("m.TglUpdate");
    s.Live = QStringLiteral("m.Hapus = 0 AND m.Void = 0");
    s.DateColumn = s.TglTrans;
    return s;
}

QString Text(const QString& Literal)
{
    return SqlStr(Literal);
}

QString Col(const QString& Expression)
{
    return QStringLiteral("COALESCE(") + Expression + QStringLiteral(", '')");
}

namespace {

QString where(const TPostingSource& Source, const TPostingRange& Range)
{
    // A source without a Live condition still gets 1 = 1, because callers append their own
    // conditions with AND.
    QString text = Source.Live.isEmpty() ? QStringLiteral("1 = 1") : Source.Live;
    if (!Source.DateColumn.isEmpty())
        text += QStringLiteral(" AND ") + SqlDayRange(Source.DateColumn, Range.Start, Range.End);
    return text;
}

}  // namespace

QString PostingSourceSQL(const TPostingSource& Source, const TPostingRange& Range,
                         const QString& Columns)
{
    return QStringLiteral("SELECT ") + Columns + QStringLiteral("\nFROM ") + Source.From +
           QStringLiteral("WHERE ") + where(Source, Range) + u'\n';
}

QString PostingFirstDateSQL(const QList<TPostingKind>& Kinds)
{
    QStringList parts;
    for (const TPostingKind& kind : Kinds) {
        const TPostingSource& s = kind.Source;
        // A source without a date column has no document date to offer, so it takes no part in the
        // minimum.
        if (s.DateColumn.isEmpty())
            continue;
        parts << QStringLiteral("SELECT MIN(") + s.DateColumn + QStringLiteral(") AS Tgl\nFROM ") + s.From +
                     QStringLiteral("WHERE ") + (s.Live.isEmpty() ? QStringLiteral("1 = 1") : s.Live);
    }
    if (parts.isEmpty())
        return QStringLiteral("SELECT NULL AS Tgl");
    return QStringLiteral("SELECT MIN(Tgl) AS Tgl FROM (\n") + parts.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\n) AllDocs");
}

QString PostingInsertSQL(const TPostingSource& Source, const TPostingRow& Row,
                         const TPostingRange& Range)
{
    // The brackets make the minus cover the whole expression: with Sign -1, a - b becomes
    // ROUND(-(a - b), 2).
    const QString amount = QStringLiteral("ROUND(") +
                           (Row.Sign < 0 ? QStringLiteral("-(") + Row.Amount + u')' : Row.Amount) +
                           QStringLiteral(", 2)");
    // The order follows the value before Sign is applied. A stock adjustment of quantity -3
    // therefore gives its stock row OrderNeg 11 and its counter row OrderNeg 2.
    const QString signOf = Row.SignOf.isEmpty() ? Row.Amount : Row.SignOf;
    const QString orderBy = Row.OrderPos == Row.OrderNeg
                                ? SqlInt(Row.OrderPos)
                                : QStringLiteral("IF(") + signOf + QStringLiteral(" >= 0, ") +
                                      SqlInt(Row.OrderPos) + QStringLiteral(", ") +
                                      SqlInt(Row.OrderNeg) + u')';
    const QString sourceCurrency = Row.IdMCurrency.isEmpty() ? Source.IdMCurrency : Row.IdMCurrency;
    // The rate goes with the currency: a row naming its own currency takes its own Kurs, and 1
    // when that is empty, not the source's rate.
    const QString sourceKurs = Row.IdMCurrency.isEmpty() ? Source.Kurs : Row.Kurs;
    const QString currency =
        sourceCurrency.isEmpty() ? SqlInt(Range.DefaultCurrencyId) : sourceCurrency;
    const QString kurs = sourceKurs.isEmpty() ? QStringLiteral("1") : sourceKurs;
    const QString keterangan = Row.Keterangan.isEmpty()
                                   ? QStringLiteral("''")
                                   : QStringLiteral("CONCAT_WS('', ") +
                                         Row.Keterangan.join(QStringLiteral(", ")) + u')';
    // An account that does not resolve is written as 0, which the run finds and refuses
    // before it commits.
    const QStringList columns{SqlInt(Range.Periode),
                              QStringLiteral("COALESCE(") + Row.Account + QStringLiteral(", 0)"),
                              SqlStr(Source.Code),
                              Source.IdTrans,
                              Row.IdTransD,
                              Source.BuktiTrans,
                              Source.TglTrans,
                              Source.TglCreate,
                              orderBy,
                              amount,
                              currency,
                              kurs,
                              keterangan};
    // Changed on a copy, so the source's other row kinds keep their From.
    TPostingSource source = Source;
    if (!Row.From.isEmpty())
        source.From = Row.From;
    QString text = QStringLiteral("INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, "
                                  "IdTransD, BuktiTrans, TglTrans, TglCreate, OrderBy, Jml, "
                                  "IdMCurrency, Kurs, Keterangan)\n") +
                   PostingSourceSQL(source, Range, columns.join(QStringLiteral(",\n  ")));
    // Continues the WHERE clause that PostingSourceSQL left open. The brackets matter for a filter
    // holding OR, which would otherwise let rows in from outside the period.
    if (!Row.Filter.isEmpty())
        text += QStringLiteral("AND (") + Row.Filter + QStringLiteral(")\n");
    if (!Row.GroupBy.isEmpty())
        text += QStringLiteral("GROUP BY ") + Row.GroupBy + u'\n';
    if (!Row.Having.isEmpty())
        text += QStringLiteral("HAVING ") + Row.Having + u'\n';
    return text;
}
