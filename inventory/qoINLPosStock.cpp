/*
 * Guards the stock range from inside a document's save. UpdateRow and UpdateRows only turn their
 * input into a map of item id to net quantity; move does the locking, the single stock read and
 * the comparison. No stock figure is stored, so a false answer has effect only when the caller
 * fails its own save on it.
 */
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
    // A stock not above the maximum is worded as too small, so call this only for a stock outside
    // the range.
    const bool above = Stock > TDBMBrg::StockQtyMax;
    return QStringLiteral("Stock Barang %1 menjadi %2, %3 %4, data tidak bisa disimpan.")
        .arg(KdMBrg, QLocale().toString(Stock),
             above ? QStringLiteral("lebih besar dari") : QStringLiteral("lebih kecil dari"),
             QLocale().toString(above ? TDBMBrg::StockQtyMax : TDBMBrg::StockQtyMin));
}

bool TDBLPosStock::UpdateRow(int IdMBrg, const QString&, qint64 Qty)
{
    return move({{IdMBrg, Qty}});
}

bool TDBLPosStock::UpdateRows(const QString& Sql, const QString&)
{
    if (!OpenSQL(Sql))
        return false;
    // Rows of one item add up: +5 and -5 net to zero, and move then neither locks nor weighs the
    // item.
    QMap<int, qint64> moves;
    for (; !Eof(); Next())
        moves[FieldByName(QStringLiteral("IdMBrg")).AsInteger()] += FieldByName(QStringLiteral("Qty")).AsLargeInt();
    Close();
    return move(moves);
}

bool TDBLPosStock::move(const QMap<int, qint64>& Moves)
{
    // Every lock row first, by item id (one order for every document), then one read of all
    // their stocks under them: a second workstation adding to an item reads this document's
    // lines only once they are committed.
    QList<int> items;
    // QMap iterates in ascending key order, which gives the fixed lock order; an unordered
    // container would lose it.
    for (auto it = Moves.cbegin(); it != Moves.cend(); ++it) {
        if (it.value() == 0)
            continue;
        if (!global_->Connection->LockName(TqoStockGuard::LockName(it.key())))
            return false;
        items << it.key();
    }
    if (items.isEmpty())
        return true;
    TDBMBrg db(this, global_, 0);
    QMap<int, qint64> stock;
    if (!db.GetStockQtys(items, QString(), 0, stock))
        return false;
    for (const int id : items) {
        const qint64 qty = Moves.value(id), now = stock.value(id);
        // The quantity gives only the direction. A stock of 2,147,483,787 passes with -10 and is
        // refused with +10.
        if (qty > 0 ? now <= TDBMBrg::StockQtyMax : now >= TDBMBrg::StockQtyMin)
            continue;
        TMBrg item;
        // An item that cannot be read is named by its id, so the warning still appears.
        if (!db.GetById(id, item))
            item.KdMBrg = QString::number(id);
        global_->ShowWarning(RangeText(item.KdMBrg, now));
        return false;
    }
    return true;
}
