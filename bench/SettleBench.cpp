// What the receipt-of-payment window makes the clerk wait for, on the generated receivables:
// the open-item picker of one customer and the check of a typed line (an invoice, a down
// payment), each next to a hand-written statement for the same figure, run alternately.
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "cashbank/qoKBMRef.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "receivables/qoARTBPiut.h"
#include "receivables/qoARTRef.h"

namespace {

constexpr int kCustomer = 2024;
constexpr int kInvoice = 123457;  // live, partly paid
constexpr int kDownPayment = 777;

// The picker's rows for a receipt of the customer being typed, as the window opens it.
void BM_ReceiptItemPicker(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoAR::TDBTRef refs(nullptr, data.global.get(), true);
    const QString order = QStringLiteral(" ORDER BY BuktiTRef");
    const QString engine = QStringLiteral("SELECT * FROM ") +
                           refs.BrowseDetailFrom(kCustomer, TDBTBPiut::JenisTrans, 0) + QStringLiteral(" WHERE ") +
                           qoAR::TDBTRef::OpenOfCustomer(kCustomer) + order;
    const QString hand = QStringLiteral("SELECT h.*, CONCAT(h.JenisTRef, ':', h.IdTRef) as KeyTRef FROM (") +
                         bench::handOpenItems(kCustomer) + QStringLiteral(") h") + order;
    if (!bench::sameResult(state, connection, {engine, hand}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

// The check of a typed line: what is left of the invoice, and of the down payment, this
// receipt left out.
void BM_ReceiptLineCheck(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoAR::TDBTRef refs(nullptr, data.global.get(), true);
    TDBMRef means(nullptr, data.global.get(), 1, true, true, false);
    const QString handItem =
        QStringLiteral("SELECT j.Netto - Coalesce((SELECT sum(d.Jml) FROM qoARTBPiutDI d JOIN qoARTBPiut m ON "
                       "(d.IdTBPiut = m.IdTBPiut) WHERE d.JenisTRef = 'T' AND d.IdTRef = %1 AND m.Hapus = 0 AND "
                       "m.Void = 0), 0) as Saldo FROM qoARTJual j WHERE j.IdTJual = %1 AND j.Hapus = 0 AND j.Void = 0")
            .arg(kInvoice);
    const QString handMeans =
        QStringLiteral("SELECT p.Total - Coalesce((SELECT sum(d.Jml) FROM qoARTBPiutDB d JOIN qoARTBPiut m ON "
                       "(d.IdTBPiut = m.IdTBPiut) WHERE d.JenisMRef = 'D' AND d.IdMRef = %1 AND m.Hapus = 0 AND "
                       "m.Void = 0), 0) - Coalesce((SELECT sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs)) FROM "
                       "qoKBTTransferD d JOIN qoKBTTransfer m ON (d.IdTTransfer = m.IdTTransfer) WHERE d.JenisMRef "
                       "= 'D' AND d.IdMRef = %1 AND m.MK = 0 AND m.Hapus = 0 AND m.Void = 0), 0) - Coalesce((SELECT "
                       "sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs)) FROM qoKBTGantiGiroD d JOIN qoKBTGantiGiro m ON "
                       "(d.IdTGantiGiro = m.IdTGantiGiro) WHERE d.JenisMRef = 'D' AND d.IdMRef = %1 AND m.MK = 1 "
                       "AND m.Hapus = 0 AND m.Void = 0), 0) as Saldo FROM qoARTDPCust p WHERE p.IdTDPCust = %1 AND "
                       "p.Hapus = 0 AND p.Void = 0")
            .arg(kDownPayment);
    {
        TqoQuery q(nullptr, connection);
        bool ok = false;
        const Currency item = refs.GetSaldo("T", kInvoice, TDBTBPiut::JenisTrans, 0, &ok);
        if (!ok || !q.OpenSQL(handItem) || q.FieldByName("Saldo").AsCurrency() != item)
            return state.SkipWithError("the hand-written invoice balance disagrees");
        const Currency dp = means.GetSaldo("D", kDownPayment, TDBTBPiut::JenisTrans, 0);
        if (!q.OpenSQL(handMeans) || q.FieldByName("Saldo").AsCurrency() != dp)
            return state.SkipWithError("the hand-written down-payment balance disagrees");
    }
    // Both sides read their statement into a query's data set and take its Saldo, as the
    // engine's balance reads do.
    TqoQuery hand(nullptr, connection);
    const auto read = [&](const QString& Sql) {
        if (!hand.OpenSQL(Sql))
            return qint64(-1);
        benchmark::DoNotOptimize(hand.FieldByName("Saldo").AsCurrency());
        hand.Close();
        return qint64(1);
    };
    bench::compare(state,
                   {{"item",
                     [&] {
                         bool ok = false;
                         benchmark::DoNotOptimize(refs.GetSaldo("T", kInvoice, TDBTBPiut::JenisTrans, 0, &ok));
                         return ok ? qint64(1) : qint64(-1);
                     }},
                    {"hand_item", [&] { return read(handItem); }},
                    {"means",
                     [&] {
                         benchmark::DoNotOptimize(means.GetSaldo("D", kDownPayment, TDBTBPiut::JenisTrans, 0));
                         return qint64(1);
                     }},
                    {"hand_means", [&] { return read(handMeans); }}},
                   "item", {{"item", "hand_item"}, {"means", "hand_means"}}, 9);
}

}  // namespace

BENCHMARK(BM_ReceiptItemPicker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptLineCheck)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
