// The cash balance projection as of the last day of the generated receivables, next to one
// hand-written statement that gives the same rows, columns and order, checked before the
// timing. The generated book holds invoices and receipts, and the payables bench's purchases,
// purchase returns, supplier opening notes and payments; no customer notes, returns or
// corrections, no supplier corrections, giros or rates: their branches run on empty tables.
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "reports/qoKBLCashBalance.h"
#include "foundation/qoGlobal.h"

namespace {

const QDate kAsOf(2023, 12, 31);

// The open invoices, purchases, purchase returns and supplier opening notes as of the day,
// each in the week bucket of its due date on its own side, in the report's columns and order,
// by hand: each document kind's settled amounts summed once per document.
QString handProjection()
{
    const QDate w = TDBLCashBalance::StartOfTheWeek(kAsOf);
    const auto day = [](const QDate& d) { return QStringLiteral("'%1'").arg(d.toString(QStringLiteral("yyyy-MM-dd"))); };
    const QStringList names = TDBLCashBalance::BucketNames();
    QString buckets;
    for (const auto& [side, isPiut] : {std::pair{"Piut", 1}, std::pair{"Hut", 0}}) {
        const QString own = QStringLiteral("IF(x.IsPiut = %1 AND %2, x.Saldo, 0) %3%4").arg(isPiut);
        buckets += QStringLiteral(", ") + own.arg(QStringLiteral("x.TglJT < ") + day(w), names[0], QLatin1String(side));
        for (int k = 1; k <= 8; ++k)
            buckets += QStringLiteral(", ") + own.arg(QStringLiteral("x.TglJT >= %1 AND x.TglJT < %2")
                                                          .arg(day(w.addDays(7 * (k - 1))), day(w.addDays(7 * k))),
                                                      names[k], QLatin1String(side));
        buckets += QStringLiteral(", ") + own.arg(QStringLiteral("x.TglJT >= ") + day(w.addDays(56)), names[9], QLatin1String(side));
    }
    const QString next = day(kAsOf.addDays(1));
    // One kind: its rows (Head: IsPiut, Jenis, number, dates, nominal, saldo, party, currency)
    // and the settled sum per document of the settling lines of Kind.
    const auto kind = [&next](const char* Head, const char* Table, const char* Key, const char* Paid,
                              const char* PaidHeader, const char* PaidKey, const char* PaidTgl, const char* Code,
                              const char* Where) {
        return QStringLiteral("SELECT %1 FROM %2 t LEFT JOIN (SELECT d.IdTRef, sum(d.Jml) Jml FROM %4 d JOIN %5 m ON "
                              "(d.%6 = m.%6) WHERE d.JenisTRef = '%8' AND m.Hapus = 0 AND m.Void = 0 AND m.%7 < %10 "
                              "GROUP BY d.IdTRef) p ON (p.IdTRef = t.%3) WHERE t.Hapus = 0 AND %9")
            .arg(QLatin1String(Head), QLatin1String(Table), QLatin1String(Key), QLatin1String(Paid),
                 QLatin1String(PaidHeader), QLatin1String(PaidKey), QLatin1String(PaidTgl), QLatin1String(Code),
                 QLatin1String(Where))
            .arg(next);
    };
    const char* due = "IF(t.CaraBayar IN (1, 2), Date_Add(t.%1, Interval t.CaraBayarTempo Day), t.%1)";
    const auto head = [due](int piut, const char* jenis, const char* number, const char* tgl, const char* nominal,
                            const char* saldo, const char* party) {
        return QStringLiteral("%1 IsPiut, '%2' Jenis, t.%3 BuktiTrans, t.%4 TglTrans, %5 TglJT, %6 Nominal, %7 Saldo, "
                              "%8 IdParty, t.IdMCurrency")
            .arg(piut)
            .arg(QLatin1String(jenis), QLatin1String(number), QLatin1String(tgl), QString::fromLatin1(due).arg(QLatin1String(tgl)),
                 QLatin1String(nominal), QLatin1String(saldo), QLatin1String(party));
    };
    const QString items =
        kind(qPrintable(head(1, "Piutang - T", "BuktiTJual", "TglTJual", "t.Netto", "t.Netto - Coalesce(p.Jml, 0)", "t.IdMCust")),
             "qoARTJual", "IdTJual", "qoARTBPiutDI", "qoARTBPiut", "IdTBPiut", "TglTBPiut", "T",
             qPrintable(QStringLiteral("t.Void = 0 AND t.TglTJual < ") + next)) +
        QStringLiteral("\nUNION ALL ") +
        kind(qPrintable(head(0, "Hutang - T", "BuktiTBeli", "TglTBeli", "t.Netto", "t.Netto - Coalesce(p.Jml, 0)", "t.IdMSup")),
             "qoAPTBeli", "IdTBeli", "qoAPTBHutDI", "qoAPTBHut", "IdTBHut", "TglTBHut", "T",
             qPrintable(QStringLiteral("t.Void = 0 AND t.TglTBeli < ") + next)) +
        QStringLiteral("\nUNION ALL ") +
        kind(qPrintable(head(0, "Hutang - R", "BuktiTRBeli", "TglTRBeli", "-t.Netto", "-(t.Netto + Coalesce(p.Jml, 0))", "t.IdMSup")),
             "qoAPTRBeli", "IdTRBeli", "qoAPTBHutDI", "qoAPTBHut", "IdTBHut", "TglTBHut", "R",
             qPrintable(QStringLiteral("t.Void = 0 AND t.TglTRBeli < ") + next)) +
        QStringLiteral("\nUNION ALL ") +
        kind("0 IsPiut, 'Hutang - S' Jenis, t.BuktiTSASup BuktiTrans, t.TglNota TglTrans, t.TglJT, t.Jml Nominal, "
             "t.Jml - Coalesce(p.Jml, 0) Saldo, t.IdMSup IdParty, t.IdMCurrency",
             "qoAPTSASup", "IdTSASup", "qoAPTBHutDI", "qoAPTBHut", "IdTBHut", "TglTBHut", "S",
             qPrintable(QStringLiteral("t.IsDP = 0 AND t.TglTSASup < ") + next));
    return QStringLiteral(
               "SELECT x.IsPiut, x.Jenis, x.BuktiTrans, x.TglTrans, x.TglJT%1, IF(x.IsPiut = 1, Concat(c.NmMCust, ' - ', "
               "c.KdMCust), Concat(s.NmMSup, ' - ', s.KdMSup)) SupCust, Cast(Concat(IF(x.IsPiut = 1, 'Piutang jatuh tempo ', "
               "'Hutang jatuh tempo '), y.KdMCurrency, ' ', Cast(Format(x.Nominal, 2) as char(20))) as char(500)) Keterangan "
               "FROM (%2) x LEFT JOIN qoARMCust c ON (x.IsPiut = 1 AND c.IdMCust = x.IdParty) LEFT JOIN qoAPMSup s ON "
               "(x.IsPiut = 0 AND s.IdMSup = x.IdParty) LEFT JOIN qoGLMCurrency y ON (y.IdMCurrency = x.IdMCurrency) "
               "WHERE x.Saldo <> 0 ORDER BY TglTrans, BuktiTrans")
        .arg(buckets, items);
}

void BM_CashBalanceProjection(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    TDBLCashBalance projection(nullptr, data.global.get());
    const QString engine = projection.BuildSql({.AsOf = kAsOf});
    const QString hand = handProjection();
    if (!bench::sameResult(state, connection, {engine, hand}))
        return;
    bench::compare(state,
                   {{"engine",
                     [&] {
                         // The window's whole path: the rate check, then the statement.
                         QString message;
                         return projection.CheckRates(kAsOf, message) ? bench::readBare(connection, engine)
                                                                      : qint64(-1);
                     }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

BENCHMARK(BM_CashBalanceProjection)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
