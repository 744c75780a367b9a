/*
 * Builds the SQL that replaces a document's lines. InsertLines joins the header id with the
 * columns and values a subclass supplies and hands each row's text over through a callback. The
 * static readers turn data set cells into SQL literals for those overrides, with money going
 * through MoneyAt.
 */
#include "foundation/query/qoDocLines.h"

#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

#include <QStringList>

TqoDocLines::TqoDocLines(QObject* Owner, TqoDBMySQL* Connection, QString Table_,
                         QString IdField_, QString HeaderIdField_)
    : TqoQuery(Owner, Connection), Table(std::move(Table_)), IdField(std::move(IdField_)),
      HeaderIdField(std::move(HeaderIdField_))
{
}

bool TqoDocLines::InsertLines(int IdHeader, const TqoMemDataSet& L)
{
    // Values match columns by position only: the header id leads both lists, so LineValues must
    // follow LineColumns' order and count.
    return InsertLineRows(Table, IdField, HeaderIdField + QStringLiteral(", ") + LineColumns(), L,
                          [&](int Row) {
                              return SqlInt(IdHeader) + QStringLiteral(", ") + LineValues(L, Row);
                          });
}

bool TqoDocLines::DeleteLines(int IdHeader)
{
    // Matches on the header alone, so run after InsertLines it would delete the fresh rows too.
    return DeleteFrom(Table, HeaderIdField + QStringLiteral(" = ") + SqlInt(IdHeader));
}

QString TqoDocLines::IntAt(const TqoMemDataSet& L, int Row, const QString& Field)
{
    return SqlInt(L.Value(Row, L.FieldIndex(Field)).toLongLong());
}

Currency TqoDocLines::MoneyAt(const TqoMemDataSet& L, int Row, int Field)
{
    // The cell holds Currency's raw integer, not a decimal amount; one that does not convert reads
    // as 0.
    return Currency::fromRaw(L.Value(Row, Field).toLongLong());
}

QString TqoDocLines::CurrAt(const TqoMemDataSet& L, int Row, const QString& Field)
{
    return SqlCurr(MoneyAt(L, Row, L.FieldIndex(Field)));
}

QString TqoDocLines::StrAt(const TqoMemDataSet& L, int Row, const QString& Field)
{
    return SqlStr(L.Value(Row, L.FieldIndex(Field)).toString());
}

QString TqoDocLines::CostedLineValues(const TqoMemDataSet& Lines, int Row, std::initializer_list<const char*> Ids)
{
    QStringList v;
    for (const char* id : Ids)
        v << IntAt(Lines, Row, QLatin1String(id));
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        v << CurrAt(Lines, Row, QLatin1String(money));
    // The cost run's figures are kept at its four decimals.
    for (const char* money : {"HPP", "HPPTotal"})
        v << MoneyAt(Lines, Row, Lines.FieldIndex(QLatin1String(money))).toSql();
    return v.join(QStringLiteral(", "));
}
