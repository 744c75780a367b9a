#include "foundation/query/qoDocLines.h"

#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoLineValues.h"
#include "platform/data/qoMemDataSet.h"

TqoDocLines::TqoDocLines(QObject* Owner, TqoDBMySQL* Connection, QString Table_,
                         QString IdField_, QString HeaderIdField_)
    : TqoQuery(Owner, Connection), Table(std::move(Table_)), IdField(std::move(IdField_)),
      HeaderIdField(std::move(HeaderIdField_))
{
}

bool TqoDocLines::InsertLines(int IdHeader, const TqoMemDataSet& L)
{
    const int idD = L.FieldIndex(IdField);
    const QString columns = HeaderIdField + QStringLiteral(", ") + LineColumns();
    auto values = [&](int row) {
        return SqlInt(IdHeader) + QStringLiteral(", ") + LineValues(L, row);
    };
    const QString fresh = LineValueRows(L, true, values);
    if (!fresh.isEmpty() && !InsertInto(Table, columns, fresh))
        return false;
    const QString kept = LineValueRows(L, false, [&](int row) {
        return SqlInt(L.Value(row, idD).toLongLong()) + QStringLiteral(", ") + values(row);
    });
    return kept.isEmpty() || InsertInto(Table, IdField + QStringLiteral(", ") + columns, kept);
}

bool TqoDocLines::DeleteLines(int IdHeader)
{
    return DeleteFrom(Table, HeaderIdField + QStringLiteral(" = ") + SqlInt(IdHeader));
}

QString TqoDocLines::IntAt(const TqoMemDataSet& L, int Row, const QString& Field)
{
    return SqlInt(L.Value(Row, L.FieldIndex(Field)).toLongLong());
}

Currency TqoDocLines::MoneyAt(const TqoMemDataSet& L, int Row, int Field)
{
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
