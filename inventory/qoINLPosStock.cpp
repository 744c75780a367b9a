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

bool TDBLPosStock::UpdateRows(const QString& Sql, const QString& JenisTrans)
{
    if (!OpenSQL(Sql))
        return false;
    bool ok = true;
    for (; ok && !Eof(); Next())
        ok = UpdateRow(FieldByName(QStringLiteral("IdMBrg")).AsInteger(), JenisTrans,
                       FieldByName(QStringLiteral("Qty")).AsInteger());
    Close();
    return ok;
}
