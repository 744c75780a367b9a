#pragma once
#include <QMap>
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The place where a stored stock position would be kept. Stock is never stored: every figure
// is computed from the documents. Documents that move stock call it inside their save, after
// their lines are written (and, taking a stored document back, before they go), chaining its
// answer into their own success: it keeps each item's stock within what the quantity columns
// hold.
class TDBLPosStock : public TqoQuery {
    Q_OBJECT
public:
    TDBLPosStock(QObject* Owner, TqoGlobal* Global);

    // The item moved by Qty: a move up refuses a stock read above TDBMBrg::StockQtyMax, a move
    // down one below StockQtyMin, with the warning shown, under the item's stock lock row.
    // A move towards the range is never refused, so a stock already past it can be mended.
    bool UpdateRow(int IdMBrg, const QString& JenisTrans, qint64 Qty);
    // UpdateRow for the items of Sql (columns IdMBrg and Qty: a document's net quantity per
    // item) together: every item's lock row, in item order, then their stocks in one read,
    // weighed in item order; the first refused is the one named. False when Sql could not
    // be read.
    bool UpdateRows(const QString& Sql, const QString& JenisTrans);

    // "Stock Barang PAKU menjadi 2.147.483.787, lebih besar dari 2.147.483.647, ..."
    static QString RangeText(const QString& KdMBrg, qint64 Stock);

private:
    bool move(const QMap<int, qint64>& Moves);

    TqoGlobal* global_;
};
