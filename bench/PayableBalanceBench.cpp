// The suppliers' balance statements on the generated payables: the position of every supplier
// and one supplier's ledger card of a year, each next to a hand-written statement of the same
// rows (the due list: OpenItemBench.cpp).
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "foundation/qoGlobal.h"
#include "parties/qoAPMSup.h"

namespace {

constexpr int kSupplier = 1010;  // a USD supplier

// The position as of the day before Until of every supplier, or of one (Where: "= id"), each
// table summed by supplier on its own; settlements at the rate of what they settle.
QString handPosisi(const QString& Until, const QString& Where)
{
    const QString sup = Where.isEmpty() ? QString() : QStringLiteral(" AND IdMSup ") + Where;
    return QStringLiteral(
               "SELECT s.IdMSup \n"
               "     , Coalesce(sa.DP, 0) + Coalesce(dp.Jml, 0) - Coalesce(db.Jml, 0) as JmlDP \n"
               "     , Coalesce(sa.DPDef, 0) + Coalesce(dp.Def, 0) - Coalesce(db.Def, 0) as JmlDPDef \n"
               "     , Coalesce(sa.Hut, 0) + Coalesce(b.Jml, 0) - Coalesce(r.Jml, 0) - Coalesce(p.Jml, 0) as JmlHut \n"
               "     , Coalesce(sa.HutDef, 0) + Coalesce(b.Def, 0) - Coalesce(r.Def, 0) - Coalesce(p.Def, 0) as JmlHutDef \n"
               "  FROM qoAPMSup s \n"
               "  LEFT JOIN (SELECT IdMSup, sum(IF(IsDP, Jml, 0)) DP, sum(IF(IsDP, Jml * Kurs, 0)) DPDef, sum(IF(IsDP, 0, Jml)) Hut, "
               "sum(IF(IsDP, 0, Jml * Kurs)) HutDef FROM qoAPTSASup WHERE Hapus = 0 AND TglNota < %1%2 GROUP BY IdMSup) sa "
               "ON (sa.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Total) Jml, sum(Total * Kurs) Def FROM qoAPTDPSup WHERE Hapus = 0 AND Void = 0 "
               "AND TglTDPSup < %1%2 GROUP BY IdMSup) dp ON (dp.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisMRef = 'S', a.Kurs, v.Kurs), m.Kurs)) Def "
               "FROM qoAPTBHutDB d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
               "LEFT JOIN qoAPTSASup a ON (d.JenisMRef = 'S' AND a.IdTSASup = d.IdMRef) "
               "LEFT JOIN qoAPTDPSup v ON (d.JenisMRef = 'D' AND v.IdTDPSup = d.IdMRef) "
               "WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisMRef IN ('S', 'D') AND m.TglTBHut < %1%3 GROUP BY m.IdMSup) db "
               "ON (db.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Netto) Jml, sum(Netto * Kurs) Def FROM qoAPTBeli WHERE Hapus = 0 AND Void = 0 "
               "AND TglTBeli < %1%2 GROUP BY IdMSup) b ON (b.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Netto) Jml, sum(Netto * Kurs) Def FROM qoAPTRBeli WHERE Hapus = 0 AND Void = 0 "
               "AND TglTRBeli < %1%2 GROUP BY IdMSup) r ON (r.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisTRef = 'T', t.Kurs, IF(d.JenisTRef = 'S', "
               "a.Kurs, NULL)), m.Kurs)) Def FROM qoAPTBHutDI d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
               "LEFT JOIN qoAPTBeli t ON (d.JenisTRef = 'T' AND t.IdTBeli = d.IdTRef) "
               "LEFT JOIN qoAPTSASup a ON (d.JenisTRef = 'S' AND a.IdTSASup = d.IdTRef) "
               "WHERE m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut < %1%3 GROUP BY m.IdMSup) p ON (p.IdMSup = s.IdMSup) \n"
               " WHERE s.Hapus = 0%4")
        .arg(Until, sup, Where.isEmpty() ? QString() : QStringLiteral(" AND m.IdMSup ") + Where,
             Where.isEmpty() ? QString() : QStringLiteral(" AND s.IdMSup ") + Where);
}

// One supplier's card of 2023: the opening row, the purchases, returns, down payments, the
// settled lines of payments and the down payments they spend.
QString handKartu(int Id)
{
    const QString w = QStringLiteral("IdMSup = %1 AND Hapus = 0 AND Void = 0").arg(Id);
    const QString in = QStringLiteral(" >= '2023-01-01' AND %1 < '2024-01-01'");
    return QStringLiteral("SELECT IdMSup, 0 as IdTrans, JmlHut - JmlDP as Jml, JmlHutDef - JmlDPDef as JmlDef FROM (") +
           handPosisi(QStringLiteral("'2023-01-01'"), QStringLiteral("= %1").arg(Id)) + QStringLiteral(") o \n") +
           QStringLiteral("UNION ALL SELECT IdMSup, IdTBeli, Netto, Netto * Kurs FROM qoAPTBeli WHERE %1 AND TglTBeli%2 \n")
               .arg(w, in.arg("TglTBeli")) +
           QStringLiteral("UNION ALL SELECT IdMSup, IdTRBeli, -Netto, -Netto * Kurs FROM qoAPTRBeli WHERE %1 AND TglTRBeli%2 \n")
               .arg(w, in.arg("TglTRBeli")) +
           QStringLiteral("UNION ALL SELECT IdMSup, IdTDPSup, -Total, -Total * Kurs FROM qoAPTDPSup WHERE %1 AND TglTDPSup%2 \n")
               .arg(w, in.arg("TglTDPSup")) +
           QStringLiteral("UNION ALL SELECT m.IdMSup, m.IdTBHut, -d.Jml, -d.Jml * Coalesce(t.Kurs, m.Kurs) FROM qoAPTBHut m "
                          "JOIN qoAPTBHutDI d ON (d.IdTBHut = m.IdTBHut) LEFT JOIN qoAPTBeli t ON (d.JenisTRef = 'T' AND "
                          "t.IdTBeli = d.IdTRef) WHERE m.IdMSup = %1 AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut%2 \n")
               .arg(QString::number(Id), in.arg("m.TglTBHut")) +
           QStringLiteral("UNION ALL SELECT m.IdMSup, m.IdTBHut, d.Jml, d.Jml * Coalesce(v.Kurs, m.Kurs) FROM qoAPTBHut m "
                          "JOIN qoAPTBHutDB d ON (d.IdTBHut = m.IdTBHut AND d.JenisMRef = 'D') LEFT JOIN qoAPTDPSup v ON "
                          "(v.IdTDPSup = d.IdMRef) WHERE m.IdMSup = %1 AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut%2")
               .arg(QString::number(Id), in.arg("m.TglTBHut"));
}

void BM_APPosisiAllSuppliers(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    TDBMSup::BuildPosisiSql(-1, QDate(2023, 12, 31), engine);
    const QString hand = handPosisi(QStringLiteral("'2024-01-01'"), QString());
    if (!bench::sameResult(state, connection,
                           {"SELECT * FROM (" + engine + ") e ORDER BY IdMSup", "SELECT * FROM (" + hand + ") h ORDER BY IdMSup"}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

void BM_APKartuOneSupplierYear(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    TDBMSup::BuildKartuSql(kSupplier, true, true, QDate(2023, 1, 1), QDate(2023, 12, 31), engine);
    const QString hand = handKartu(kSupplier);
    const QString order = QStringLiteral(") x ORDER BY IdTrans, Jml, JmlDef");
    if (!bench::sameResult(state, connection,
                           {"SELECT IdMSup, IdTrans, Jml, JmlDef FROM (" + engine + order, "SELECT * FROM (" + hand + order}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

BENCHMARK(BM_APPosisiAllSuppliers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_APKartuOneSupplierYear)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
