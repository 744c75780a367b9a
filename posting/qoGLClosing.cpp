#include "posting/qoGLClosing.h"

#include "foundation/qoGlobal.h"
#include "inventory/qoINMBrg.h"

QList<TClosingWriter> ClosingWriters()
{
    return {{TDBMBrg::StockClosingName(), {TDBMBrg::StockClosingTable()},
             [](TqoGlobal* Global, TqoQuery&, int Periode, const QDate& End) {
                 return TDBMBrg(nullptr, Global, 0).WriteStockClosing(Periode, End);
             }}};
}
