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
