// The receivables' restricted look-ups and first list pages on the generated receivables,
// each next to one hand-written statement for the same figure.
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "forms/qoListPage.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "receivables/qoARTRef.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTSO.h"

namespace {

constexpr int kInvoice = 123457;  // live, partly paid
constexpr int kCustomer = 2024;

// What live receipts left of one invoice, written by hand.
QString handSaldo(int Id)
{
    return QStringLiteral(
               "SELECT j.Netto - Coalesce((SELECT sum(d.Jml) FROM qoARTBPiutDI d JOIN qoARTBPiut m "
               "ON (d.IdTBPiut = m.IdTBPiut) WHERE d.JenisTRef = 'T' AND d.IdTRef = %1 AND "
               "m.Hapus = 0 AND m.Void = 0), 0) as Saldo FROM qoARTJual j WHERE j.IdTJual = %1 "
               "AND j.Hapus = 0 AND j.Void = 0")
        .arg(Id);
}

// The list window's first page: its default filters (none), ordered by number, 50 rows; and
// the same with a month's date filter typed.
const QString kPage = QStringLiteral(" ORDER BY %1 Asc LIMIT 0, 50");
const QString kDecember = QStringLiteral(" WHERE %1 >= '2023-12-01' AND %1 < '2024-01-01'");

void BM_ARGetSaldo(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoAR::TDBTRef refs(nullptr, data.global.get(), true);
    {
        TqoQuery q(nullptr, connection);
        bool ok = false;
        const Currency engine = refs.GetSaldo("T", kInvoice, QString(), 0, &ok);
        if (!ok || !q.OpenSQL(handSaldo(kInvoice)) || q.FieldByName("Saldo").AsCurrency() != engine)
            return state.SkipWithError("the hand-written balance disagrees");
    }
    bench::compare(state,
                   {{"engine",
                     [&] {
                         bool ok = false;
                         refs.GetSaldo("T", kInvoice, QString(), 0, &ok);
                         return ok ? qint64(1) : qint64(-1);
                     }},
                    {"hand", [&] { return bench::readBare(connection, handSaldo(kInvoice)); }}},
                   "engine", {{"engine", "hand"}}, 9);
}

// The picker's rows in one order on both sides (the picker sorts them itself).
const QString kByRef = QStringLiteral(" ORDER BY JenisTRef, IdTRef");

void BM_AROpenItemPicker(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoAR::TDBTRef refs(nullptr, data.global.get(), true);
    const QString picker = QStringLiteral("SELECT * FROM (") +
                           refs.BuildRefSqlOfCustomer(kCustomer, QString(), 0) +
                           QStringLiteral(") TRef WHERE IsAvailable = 1 AND IdMCust = %1")
                               .arg(kCustomer) +
                           kByRef;
    const QString hand = bench::handOpenItems(kCustomer) + kByRef;
    if (!bench::sameResult(state, connection, {picker, hand}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, picker); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

// The invoice list's first page (no filter) and its December page, both as the window asks
// for them (the December page reads its keys and the count of matches, then its rows), against the
// statement a MariaDB developer writes for the December page: the page's keys through the
// date index, ties broken by the id, then the list's columns for those rows only. The
// December page must give the best statement's rows, columns and order.
void BM_InvoiceListPages(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBTJual invoices(nullptr, data.global.get());
    QString sql;
    if (!invoices.BuildListSql(false, true, -1, sql))
        return state.SkipWithError("no list statement");
    TqoListPage page;
    page.From = u'(' + sql + QStringLiteral("\n) MasterTable");
    page.Where = QStringLiteral("(TglTJual >= '2023-12-01' AND TglTJual < '2024-01-01')");
    page.OrderField = QStringLiteral("BuktiTJual");
    page.Key = QStringLiteral("IdTJual");
    page.Limit = 50;
    const QString first = QStringLiteral("SELECT * FROM ") + page.From + kPage.arg(page.OrderField);
    const QString former = QStringLiteral("SELECT * FROM ") + page.From + QStringLiteral(" WHERE ") + page.Where +
                           kPage.arg(page.OrderField);
    const QString best = QStringLiteral(
                             "SELECT MasterTable.* FROM (SELECT IdTJual FROM qoARTJual FORCE INDEX (ix_TglTJual) "
                             "WHERE Hapus = 0 AND TglTJual >= '2023-12-01' AND TglTJual < '2024-01-01' "
                             "ORDER BY BuktiTJual, IdTJual LIMIT 50) K JOIN ") +
                         page.From + QStringLiteral(" ON (MasterTable.IdTJual = K.IdTJual) ORDER BY BuktiTJual, IdTJual");
    const QString december = page.KeysFirstSQL(connection->Handle());
    if (december.isEmpty())
        return state.SkipWithError("the December filter holds for too many invoices to pick keys first");
    if (!bench::sameResult(state, connection, {december, best, former}))
        return;
    bench::compare(state,
                   {{"first", [&] { return bench::readBare(connection, first); }},
                    {"december",
                     [&] {
                         const QString text = page.KeysFirstSQL(connection->Handle());
                         return text.isEmpty() ? qint64(-1) : bench::readBare(connection, text);
                     }},
                    {"keys", [&] { return bench::readBare(connection, page.KeysSQL()) >= 0 ? qint64(50) : qint64(-1); }},
                    {"page", [&] { return bench::readBare(connection, december); }},
                    {"best", [&] { return bench::readBare(connection, best); }},
                    {"former", [&] { return bench::readBare(connection, former); }}},
                   "december", {{"december", "best"}, {"december", "first"}, {"former", "december"}});
}

void orderListPage(benchmark::State& state, bool December)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBTSO orders(nullptr, data.global.get());
    const QString filter = (December ? kDecember.arg(QStringLiteral("TglTSO")) : QString()) +
                           kPage.arg(QStringLiteral("BuktiTSO"));
    QString list;
    if (!orders.BuildListSql(false, true, -1, QString(), 0, list))
        return state.SkipWithError("no list statement");
    // The best page: its keys through the number's index (and the date's), ties broken by
    // the id, then the list's columns for those rows only.
    const QString hand = QStringLiteral("SELECT MasterTable.* FROM (SELECT IdTSO FROM qoARTSO WHERE Hapus = 0") +
                         (December ? QStringLiteral(" AND TglTSO >= '2023-12-01' AND TglTSO < '2024-01-01'") : QString()) +
                         QStringLiteral(" ORDER BY BuktiTSO, IdTSO LIMIT 50) K JOIN (") + list +
                         QStringLiteral(") MasterTable ON (MasterTable.IdTSO = K.IdTSO) ORDER BY BuktiTSO, IdTSO");
    if (!bench::sameResult(state, connection, {QStringLiteral("SELECT * FROM (") + list + QStringLiteral(") MasterTable") + filter, hand}))
        return;
    bench::compare(state,
                   {{"engine",
                     [&] {
                         QString sql;
                         return orders.BuildListSql(false, true, -1, QString(), 0, sql)
                                    ? bench::readBare(connection, QStringLiteral("SELECT * FROM (") +
                                                                      sql + QStringLiteral(") MasterTable") +
                                                                      filter)
                                    : qint64(-1);
                     }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

void BM_OrderListFirstPage(benchmark::State& state) { orderListPage(state, false); }
void BM_OrderListDecember(benchmark::State& state) { orderListPage(state, true); }

}  // namespace

BENCHMARK(BM_ARGetSaldo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AROpenItemPicker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceListPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderListFirstPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderListDecember)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
