#include "inventory/qoINLPosStock.h"

#include <QLocale>
#include <QMap>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINStockGuard.h"

TDBLPosStock::TDBLPosStock(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), global_(Global)
{
}

QString TDBLPosStock::RangeText(const QString& KdMBrg, qint64 Stock)
{
    const bool above = Stock > TDBMBrg::StockQtyMax;
    return QStringLiteral("Stock Barang %1 menjadi %2, %3 %4, data tidak bisa disimpan.")
        .arg(KdMBrg, QLocale().toString(Stock),
             above ? QStringLiteral("lebih besar dari") : QStringLiteral("lebih kecil dari"),
             QLocale().toString(above ? TDBMBrg::StockQtyMax : TDBMBrg::StockQtyMin));
}

bool TDBLPosStock::UpdateRow(int IdMBrg, const QString&, qint64 Qty)
{
    if (Qty == 0)
        return true;
    // Under the lock row the stock documents weigh the item by: a second workstation adding
    // to it reads this document's lines only once they are committed.
    if (!global_->Connection->LockName(TqoStockGuard::LockName(IdMBrg)))
        return false;
    TDBMBrg items(this, global_, 0);
    qint64 stock = 0;
    if (!items.GetStockQty(IdMBrg, QString(), 0, stock))
        return false;
    if (Qty > 0 ? stock <= TDBMBrg::StockQtyMax : stock >= TDBMBrg::StockQtyMin)
        return true;
    TMBrg item;
    if (!items.GetById(IdMBrg, item))
        item.KdMBrg = QString::number(IdMBrg);
    global_->ShowWarning(RangeText(item.KdMBrg, stock));
    return false;
}

bool TDBLPosStock::UpdateRows(const QString& Sql, const QString& JenisTrans)
{
    if (!OpenSQL(Sql))
        return false;
    // By item id: the lock rows are taken in one order by every document.
    QMap<int, qint64> moves;
    for (; !Eof(); Next())
        moves[FieldByName(QStringLiteral("IdMBrg")).AsInteger()] += FieldByName(QStringLiteral("Qty")).AsLargeInt();
    Close();
    for (auto it = moves.cbegin(); it != moves.cend(); ++it)
        if (!UpdateRow(it.key(), JenisTrans, it.value()))
            return false;
    return true;
}
