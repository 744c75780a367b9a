#pragma once
#include <QSqlDatabase>
#include <QString>

// A filtered, ordered page of a list: From is "(<list SELECT>) MasterTable", Where the
// filter condition on its columns, OrderField the column it is ordered by (Descending or not),
// Key the column that names a row.
// Asked for the first rows by an order that an index serves, the server walks that index and
// tests the filter on every row it meets: a filter whose rows lie late in that order (a late
// month by number) walks the whole history. Where the filter holds for fewer than Bound rows
// the page's keys are picked first among just those rows, read through the filter's own
// index, and the list's columns are computed for the page's rows only.
struct TqoListPage {
    QString From, Where, OrderField, Key;
    bool Descending = false;
    int Limit = 0;
    static constexpr int Bound = 10000;
    // The rows the filter holds for, counted no further than Bound.
    QString ProbeSQL(int Bound = TqoListPage::Bound) const;
    // The page through its keys, valid where the filter holds for fewer than Bound rows.
    QString KeysFirstSQL(int Bound = TqoListPage::Bound) const;
    // Whether KeysFirstSQL serves: a filter, an order, a key and a limit, and the probe on
    // Connection counts fewer than Bound rows (a failed probe: no).
    bool KeysFirstPays(const QSqlDatabase& Connection, int Bound = TqoListPage::Bound) const;
};
