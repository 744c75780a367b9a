#include "inventory/qoINLPosStock.h"

#include "foundation/qoGlobal.h"

TDBLPosStock::TDBLPosStock(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection)
{
}

bool TDBLPosStock::UpdateRow(int, const QString&, int)
{
    return true;
}

bool TDBLPosStock::UpdateLines(const QString& Lines, const QString& Condition,
                               const QString& JenisTrans, const QString& QtyExpression)
{
    if (!OpenSQL(QStringLiteral("select IdMBrg, ") + QtyExpression + QStringLiteral(" as Qty from ") +
                 Lines + QStringLiteral(" where ") + Condition + QStringLiteral(" group by IdMBrg")))
        return false;
    bool ok = true;
    for (; ok && !Eof(); Next())
        ok = UpdateRow(FieldByName(QStringLiteral("IdMBrg")).AsInteger(), JenisTrans,
                       FieldByName(QStringLiteral("Qty")).AsInteger());
    Close();
    return ok;
}
