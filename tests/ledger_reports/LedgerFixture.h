#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"
#include "tests/support/TestDatabase.h"

class QWidget;
class TDBLJurnalHrn;

namespace ombrit::test {

// Account ids of the fixture chart (the same in the live chart and every period snapshot).
enum FixturePrk { Kas = 1, Piutang, Hutang, Modal, LabaDitahan, LabaBerjalan, Penjualan, Biaya };

// Account types 1..5, the eight accounts above in the live chart and in the snapshots of
// periods 1..4, the base currency (id 1) and the posted periods 1 (December 2018) to 4
// (March 2019). Written once per test binary, directly with SQL.
void seedChart();

// seedChart, then four months of documents with their period closes and the year close of
// 2018, written through TDBLJurnalHrn::InsertRow (once per test binary).
void seedLedger(TDBLJurnalHrn& Ledger);

Currency C(const char* Text);

// Every row of an opened report text, by column name.
using Row = QHash<QString, TqoField>;
QList<Row> openRows(TqoQuery& Query, const QString& Text);

}  // namespace ombrit::test
