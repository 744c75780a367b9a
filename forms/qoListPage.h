#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A filtered, ordered page of a list: From is "(<list SELECT>) MasterTable", Where the
// filter condition on its columns, OrderField the column it is ordered by (Descending or not),
// Key the column that names a row.
// Asked for the first rows by an order that an index serves, the server walks that index and
// tests the filter on every row it meets: a filter whose rows lie late in that order (a late
// month by number) walks the whole history. Where the filter's rows are few, the page's keys
// are picked first among just those rows, read through the filter's own index, and the
// list's columns are computed for the page's rows only.
struct TqoListPage {
    QString From, Where, OrderField, Key;
    bool Descending = false;
    int Limit = 0;
    // The rows the server may examine picking the keys (about three a matching row).
    static constexpr int Bound = 40000;
    // The page's keys in page order, read through the filter's own index: the order is an
    // expression, so no index walks it. The server stops past Bound rows examined.
    QString KeysSQL(int Bound = TqoListPage::Bound) const;
    // The page of the rows named by Keys (SQL literals), still held to the filter.
    QString PageSQL(const QStringList& Keys) const;
    // The page through its keys where there is a filter, an order, a key and a limit, and the
    // keys were read on Connection within Bound rows examined; otherwise (or when the keys
    // cannot be read, or the plan's first table is estimated past Bound) empty, and the
    // plain statement serves.
    QString KeysFirstSQL(const QSqlDatabase& Connection, int Bound = TqoListPage::Bound) const;
};
