/*
 * Weighs what a document takes out of stock in three steps that share one item map. ItemsOut sums
 * the lines per item, ConfirmAll asks about shortages before the save, and Recheck reads the stock
 * again inside it. The link between the last two is accepted_, the items the clerk said Yes to, so
 * ConfirmAll has to run before Recheck for each save.
 */
#include "inventory/qoINStockGuard.h"

#include <QLocale>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoMemDataSet.h"

TqoStockGuard::TqoStockGuard(TqoGlobal* Global, TDBMBrg* DBMBrg, const QString& JenisTrans)
    : global_(Global), items_(DBMBrg), jenisTrans_(JenisTrans)
{
}

TqoStockGuard::TItems TqoStockGuard::ItemsOut(const TqoMemDataSet& Lines, const QString& IdField,
                                              const QString& QtyField, const QString& KodeField,
                                              const QString& HasStockField, int Sign)
{
    const int fId = Lines.FieldIndex(IdField), fQty = Lines.FieldIndex(QtyField);
    const int fKd = Lines.FieldIndex(KodeField);
    // Without a stock column fHas stays -1 and each line that names an item counts.
    const int fHas = HasStockField.isEmpty() ? -1 : Lines.FieldIndex(HasStockField);
    TItems items;
    for (int row = 0; row < Lines.RecordCount(); ++row) {
        const int id = Lines.Value(row, fId).toInt();
        if (id == 0 || (fHas >= 0 && Lines.Value(row, fHas).toInt() != 1)) continue;
        TItemOut& item = items[id];
        // With Sign -1, lines of -3 and +1 add up to 3 - 1 = 2 taken out.
        item.Qty += Sign * Lines.Value(row, fQty).toLongLong();
        if (fKd >= 0) item.Kode = Lines.Value(row, fKd).toString();
    }
    // Dropped after the summing, not during it, since a later line may still turn an item's sum.
    for (auto it = items.begin(); it != items.end();)
        it = it->Qty > 0 ? std::next(it) : items.erase(it);
    return items;
}

QString TqoStockGuard::LockName(int IdMBrg) { return QStringLiteral("StockMBrg") + QString::number(IdMBrg); }

QString TqoStockGuard::Question(qint64 Stock, qint64 Left)
{
    // The clerk decides better knowing how far below 0 the document would take the item.
    return QStringLiteral("Stock saat ini %1. Stock Barang lebih kecil dari 0. Dilanjutkan ?\n(sisa stock menjadi %2)")
        .arg(QLocale().toString(Stock), QLocale().toString(Left));
}

bool TqoStockGuard::Confirm(int IdMBrg, qint64 Qty, int IdTrans)
{
    // A line that takes nothing out leaves the stock as it is, however low: nothing to ask.
    if (Deferred || Qty <= 0) return true;
    qint64 stock = 0;
    if (!items_->GetStockQty(IdMBrg, jenisTrans_, IdTrans, stock)) return false;
    // Stock 5 and Qty 8 leave -3, so the question shows 5 and -3; exactly 0 left passes unasked.
    if (stock - Qty >= 0) return true;
    if (global_->Confirm(Question(stock, stock - Qty)) != TqoDialogService::Yes) return false;
    accepted_.insert(IdMBrg);
    return true;
}

bool TqoStockGuard::ConfirmAll(const TItems& Items, int IdTrans)
{
    accepted_.clear();
    for (auto it = Items.cbegin(); it != Items.cend(); ++it)
        if (!Confirm(it.key(), it->Qty, IdTrans)) return false;
    return true;
}

bool TqoStockGuard::Recheck(const TItems& Items, int IdTrans)
{
    // Every lock row first, in item order, then the stocks of all in one read under them.
    for (auto it = Items.cbegin(); it != Items.cend(); ++it)
        if (!global_->Connection->LockName(LockName(it.key()))) return false;
    // An item missing from the result is weighed as stock 0.
    QMap<int, qint64> stocks;
    if (!items_->GetStockQtys(Items.keys(), jenisTrans_, IdTrans, stocks)) return false;
    for (auto it = Items.cbegin(); it != Items.cend(); ++it) {
        const qint64 stock = stocks.value(it.key());
        // Acceptance is kept per item, not per amount.
        if (stock - it->Qty < 0 && !accepted_.contains(it.key())) {
            global_->ShowWarning(
                QStringLiteral("Stock saat ini %1. Stock Barang %2 lebih kecil dari %3, data tidak bisa disimpan.")
                    .arg(QLocale().toString(stock), it->Kode, QLocale().toString(it->Qty)));
            return false;
        }
    }
    return true;
}
