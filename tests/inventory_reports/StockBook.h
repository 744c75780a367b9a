#pragma once
// A small stock book on the real server for the report windows: items with and without
// category and brand (one category deleted), a deleted item and a cost item, and a list of
// movements saved as the documents of each kind. What a report must show is computed from
// that list, never written down as a result.
#include <QDate>
#include <QString>
#include <map>
#include <vector>

#include "foundation/qoSYMUser.h"
#include "tests/support/GlobalFixture.h"

namespace ombrit::test {

// One movement of an item: its kind ("SA" opening, "PBL" purchase, "RJL" invoice, "PRB"
// purchase return, "RRJ" sales return, "IPY" adjustment), day, signed quantity and cost.
struct Movement {
    const char* Kind;
    const char* Item;
    QDate Tgl;
    int Qty;
    int Cost = 0;
    int RefInvoice = 0;  // sales return: the index of its invoice in the book, plus 1
};

class StockBook {
public:
    explicit StockBook(TqoGlobal& g);

    // Saves every movement as its document; their ids in order.
    void Save(const std::vector<Movement>& Moves);
    // The item's stock as of a day: the sum of its movements dated on it or before.
    int Expected(const QString& Item, const QDate& AsOf) const;
    // Every live stocked item of the book.
    static std::vector<QString> StockedItems() { return {"BRG-A", "BRG-B", "BRG-C"}; }
    int Id(const QString& Item) const { return Items.at(Item); }

    // An open purchase order line of the item.
    void PurchaseOrder(const QString& Item, const QDate& Tgl, int Qty);

    std::map<QString, int> Items;
    std::vector<Movement> Moves;
    std::vector<int> DocIds;

private:
    TqoGlobal& G;
};

// The acting clerk: the built-in developer account (every right).
TMUser developer(TqoGlobal& g);

}  // namespace ombrit::test
