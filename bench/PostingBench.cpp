// The monthly posting run over a month of 1,000 and of 10,000 stock adjustments and as many
// memorial journals (two lines each), sales invoices (two lines), receipts (a settled line and a
// bank line) and cash receipts (one line), and 200 fixed assets, after 1, 12 and 60 posted
// months of the same size. Two sides, interleaved (a warm-up round, then alternating which goes first):
//   run    TRunPosting::Run of the month, committed;
//   floor  the statements a MariaDB developer would write for the same rows: the period's rows
//          deleted, the same INSERT ... SELECT of every row kind and the register update, in
//          one transaction, committed.
// The goal: the run within 1.5x of its floor, and the same month as dear after 60 months as
// after 1. Needs the private server of scripts/db; the data is made once per size into
// ombrit_bench_posting_<documents>_<months> and reused while it holds the rows.
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "posting/qoGLRunPosting.h"

namespace {

constexpr int Accounts = 200, Items = 2000, Assets = 200;
const QDate FirstMonth(2019, 1, 1);

QString databaseOf(int Documents, int History)
{
    return QStringLiteral("ombrit_bench_posting_ar_%1_%2").arg(Documents).arg(History);
}

QString seqTo(qint64 Last)
{
    return QStringLiteral("seq_0_to_") + QString::number(Last);
}

// The chart, items, assets, and History + 1 months of documents; the History months posted
// through the run's own statements.
bool generate(QSqlDatabase& db, TqoGlobal* Global, int Documents, int History, QString& error)
{
    const qint64 docs = qint64(Documents) * (History + 1);
    const QString first = SqlDate(FirstMonth);
    const QStringList statements{
        "INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
        "SELECT seq, seq, CONCAT('Jenis ', seq), seq, 1 FROM seq_1_to_5",
        QStringLiteral("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) "
                       "SELECT 0, seq, CONCAT('P-', seq), CONCAT('Akun ', seq), 1 + seq MOD 5, 1 "
                       "FROM seq_1_to_%1")
            .arg(Accounts),
        QStringLiteral("INSERT INTO qoGLTSAPrk (IdMPrk, Jml) SELECT seq, 0 FROM seq_1_to_%1").arg(Accounts),
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
        "VALUES (1, 'IDR', 'Rupiah', 1, 1)",
        // Rounding to an expense account, the closes to equity accounts (type 1 + id MOD 5).
        "INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKoreksiPersediaan', 199), "
        "('IdMPrkPembulatan', 4), ('IdMPrkLabaBulanBerjalan', 2), ('IdMPrkLabaDitahan', 7), "
        "('IdMPrkModal', 12), ('IdMPrkPenjualan', 8), ('IdMPrkPPNPenjualan', 11), "
        "('IdMPrkHPPPenjualan', 14), ('IdMPrkPendapatanLain', 18), ('IdMPrkDiskonPenjualan', 23)",
        // Customers with their receivable and down-payment accounts, a cash and a bank account.
        "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkPiut, IdMPrkDP, Aktif) "
        "SELECT seq, CONCAT('C-', seq), CONCAT('Customer ', seq), 21 + seq MOD 5, 32 + seq MOD 5, 1 "
        "FROM seq_1_to_50",
        "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES (1, 'K', 'Kas', 26, 1)",
        "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (1, 'BK', 'Bank', 1)",
        "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, IdMPrk, Aktif) VALUES (1, 'R', 'Rek', 1, 31, 1)",
        QStringLiteral("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, IdMPrkPersediaan, Aktif) "
                       "SELECT seq, CONCAT('B-', seq), CONCAT('Barang ', seq), 1, 1 + seq MOD 20, 1 "
                       "FROM seq_1_to_%1")
            .arg(Items),
        QStringLiteral("INSERT INTO qoGLMFixedAsset (KdMFixedAsset, NmMFixedAsset, TglPerolehan, "
                       "NilaiDepresiasi, NilaiBuku, IdMPrkBiaya, IdMPrkAkumulasi, Aktif) "
                       "SELECT CONCAT('FA-', seq), CONCAT('Aset ', seq), %1, 1000, 100000000, 150, 151, 1 "
                       "FROM seq_1_to_%2")
            .arg(first)
            .arg(Assets),
        // Documents spread over the days of their month, two lines each.
        QStringLiteral("INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, "
                       "TglUpdate) SELECT seq + 1, CONCAT('PNY-', seq + 1), %1 + INTERVAL (seq DIV %2) MONTH "
                       "+ INTERVAL (seq MOD 28) DAY + INTERVAL (seq MOD 600) MINUTE, %1 + INTERVAL (seq DIV %2) "
                       "MONTH + INTERVAL (seq MOD 28) DAY FROM %3")
            .arg(first)
            .arg(Documents)
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMBrg, Qty, HPPTotal, Nilai, IdMPrk, "
                       "Keterangan) SELECT seq DIV 2 + 1, 1 + seq MOD %1, IF(seq MOD 2 = 0, 5, -3), "
                       "IF(seq MOD 2 = 0, 5000.255, -3100), 0, IF(seq MOD 4 = 1, 180, 0), "
                       "CONCAT('baris ', seq) FROM %2")
            .arg(Items)
            .arg(seqTo(2 * docs - 1)),
        QStringLiteral("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) "
                       "SELECT seq + 1, CONCAT('JM-', seq + 1), %1 + INTERVAL (seq DIV %2) MONTH "
                       "+ INTERVAL (seq MOD 28) DAY, %1 + INTERVAL (seq DIV %2) MONTH + INTERVAL "
                       "(seq MOD 28) DAY FROM %3")
            .arg(first)
            .arg(Documents)
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoGLTJurnalD (IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, Keterangan) "
                       "SELECT seq DIV 2 + 1, IF(seq MOD 2 = 0, 1 + seq MOD %1, 0), "
                       "IF(seq MOD 2 = 0, 1000 + seq MOD 977, 0), IF(seq MOD 2 = 1, 1 + seq MOD %1, 0), "
                       "IF(seq MOD 2 = 1, 1000 + (seq - 1) MOD 977, 0), CONCAT('jurnal ', seq) FROM %2")
            .arg(Accounts)
            .arg(seqTo(2 * docs - 1)),
    };
    // Sales: each invoice paid by a receipt of the same day, and as many cash receipts; every
    // document balances to the cent.
    const QString days = QStringLiteral("%1 + INTERVAL (seq DIV %2) MONTH + INTERVAL (seq MOD 28) DAY")
                             .arg(first)
                             .arg(Documents);
    const QStringList sales{
        QStringLiteral("INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, TglUpdate, IdMCust, PPNV, Netto) "
                       "SELECT seq + 1, CONCAT('INV-', seq + 1), %1, %1, 1 + seq MOD 50, 440.22, 4442.22 FROM %2")
            .arg(days, seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) "
                       "SELECT seq DIV 2 + 1, 1 + seq MOD %1, 2, 1000.50, 2001, 750, 1500 FROM %2")
            .arg(Items)
            .arg(seqTo(2 * docs - 1)),
        QStringLiteral("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, "
                       "TotalBayar) SELECT seq + 1, CONCAT('BP-', seq + 1), %1, %1, 1 + seq MOD 50, 4442.22, "
                       "4442.22 FROM %2")
            .arg(days, seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) "
                       "SELECT seq + 1, 'T', seq + 1, 4442.22, '' FROM %1")
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) "
                       "SELECT seq + 1, 'B', 1, 4442.22, '' FROM %1")
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, "
                       "JenisMRef, IdMRef, Total, IdMCurrency, Kurs) SELECT seq + 1, CONCAT('TR-', seq + 1), %1, "
                       "%1, 1, 'K', 1, 500, 1, 1 FROM %2")
            .arg(days, seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, "
                       "Keterangan) SELECT seq + 1, 'P', 1 + seq MOD 8, 500, 1, 1, CONCAT('terima ', seq) FROM %1")
            .arg(seqTo(docs - 1))};
    for (const QString& s : statements + sales)
        if (!bench::exec(db, s, error))
            return false;
    // The history, posted month by month by the run itself.
    TRunPosting run(nullptr, Global);
    for (int p = 1; p <= History; ++p) {
        TPosting posting;
        posting.Periode = p;
        posting.Tgl = QDateTime(FirstMonth.addMonths(p - 1), QTime(0, 0));
        if (!run.Run(posting, [&] {
                return run.ExecSQL(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) "
                                                  "VALUES (%1, %2, 1, 1)")
                                       .arg(p)
                                       .arg(SqlDate(posting.Tgl)));
            })) {
            error = QStringLiteral("history month %1: %2").arg(p).arg(bench::dialogs().last);
            return false;
        }
    }
    return bench::exec(db, "ANALYZE TABLE qoINTPenyesuaian, qoINTPenyesuaianD, qoGLTJurnal, "
                           "qoGLTJurnalD, qoGLLJurnalHrn, qoGLMFixedAsset, qoARTJual, qoARTJualD, "
                           "qoARTBPiut, qoARTBPiutDI, qoARTBPiutDB, qoKBTTransfer, qoKBTTransferD",
                       error);
}

void BM_PostingRun(benchmark::State& state)
{
    const int documents = int(state.range(0)), history = int(state.range(1));
    const QString database = databaseOf(documents, history);
    QSqlDatabase db = bench::rawConnection(QStringLiteral("posting_bench"));
    if (!db.isOpen() && !db.open())
        return state.SkipWithError("cannot connect");
    QString error;
    if (!db.isOpen() && !db.open())
        return state.SkipWithError(db.lastError().text().toStdString().c_str());
    const bool made = bench::rowCount(db, database, QStringLiteral("qoGLPosting")) == history &&
                      bench::rowCount(db, database, QStringLiteral("qoINTPenyesuaian")) ==
                          qint64(documents) * (history + 1);
    if (!made && !bench::createDatabase(db, database, error))
        return state.SkipWithError(error.toStdString().c_str());
    std::unique_ptr<TqoGlobal> global = bench::connect(database, error);
    if (!global)
        return state.SkipWithError(error.toStdString().c_str());
    if (!made && !generate(db, global.get(), documents, history, error))
        return state.SkipWithError(error.toStdString().c_str());

    TPosting month;
    month.Periode = history + 1;
    month.Tgl = QDateTime(FirstMonth.addMonths(history), QTime(0, 0));
    TRunPosting run(nullptr, global.get());
    const QString p = SqlInt(month.Periode);
    const auto ledgerRows = [&]() -> qint64 {
        QSqlQuery q(global->Connection->Handle());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM qoGLLJurnalHrn WHERE Periode = ") + p) && q.next()
                   ? q.value(0).toLongLong()
                   : -1;
    };

    // The floor: the same row kinds, as bare statements.
    const QDate start = month.Tgl.date(), end = start.addMonths(1).addDays(-1);
    const TPostingRange range{month.Periode, start, end, 1};
    QStringList floor{
        QStringLiteral("UPDATE qoGLMFixedAsset a JOIN qoGLLJurnalHrn t ON (t.Periode = %1 AND "
                       "t.JenisTrans = 'TPA' AND t.OrderBy = 1 AND t.IdTrans = a.IdMFixedAsset) SET "
                       "a.PeriodeDepresiasi = a.PeriodeDepresiasi - 1, a.AkkDepresiasi = "
                       "a.AkkDepresiasi - t.Jml, a.NilaiBuku = a.NilaiBuku + t.Jml")
            .arg(p),
        QStringLiteral("DELETE FROM qoGLLJurnalHrn WHERE Periode = ") + p};
    for (const TPostingKind& kind : run.Kinds())
        for (const TPostingRow& row : kind.Rows)
            floor << PostingInsertSQL(kind.Source, row, range);
    for (const TPostingRow& row : TRunPosting::PenyusutanRows())
        floor << PostingInsertSQL(TRunPosting::PenyusutanSource(end, QDateTime::currentDateTime()), row, range);
    floor << QStringLiteral("UPDATE qoGLMFixedAsset a JOIN qoGLLJurnalHrn t ON (t.Periode = %1 AND "
                            "t.JenisTrans = 'TPA' AND t.OrderBy = 1 AND t.IdTrans = a.IdMFixedAsset) SET "
                            "a.PeriodeDepresiasi = a.PeriodeDepresiasi + 1, a.AkkDepresiasi = "
                            "a.AkkDepresiasi + t.Jml, a.NilaiBuku = a.NilaiBuku - t.Jml")
                 .arg(p);
    // Rounding, then the close: current earnings to retained earnings (accounts 2 and 7), every
    // income and expense account to 0, the month's result to current earnings.
    const QString closeRow = QStringLiteral(
        "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
        "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) SELECT %1, %2, 'TTB', 0, 0, "
        "'TUTUP PERIODE', %3, NOW(), %4, %5, 1, 1, 'tutup' FROM qoGLLJurnalHrn L ");
    const QString end0 = SqlDate(end);
    const QString earnings = QStringLiteral("WHERE L.IdMPrk = 2 AND L.Periode <= ") + p;
    floor << run.PembulatanSQL(month.Periode)
          << closeRow.arg(p, "7", end0, "2", "COALESCE(SUM(L.Jml), 0)") + earnings
          << closeRow.arg(p, "2", end0, "1", "-COALESCE(SUM(L.Jml), 0)") + earnings
          << run.TutupPeriodeSQL(month.Periode, end, QDateTime::currentDateTime())
          << closeRow.arg(p, "2", end0, "5", "COALESCE(SUM(L.Jml), 0)") +
                 QStringLiteral("JOIN qoGLMPrk M ON (M.Periode = L.Periode AND M.IdMPrk = L.IdMPrk) "
                                "JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = M.IdMJenisPrk) WHERE L.Periode = ") +
                 p + QStringLiteral(" AND J.TipePrk IN (4, 5) AND L.JenisTrans <> 'TTB'");

    bench::compare(
        state,
        {{"run", [&] { return run.Run(month) ? ledgerRows() : qint64(-1); }},
         {"floor",
          [&] {
              TqoDBMySQL* c = global->Connection;
              if (!c->StartTransaction())
                  return qint64(-1);
              QSqlQuery q(c->Handle());
              for (const QString& s : floor)
                  if (!q.exec(s)) {
                      bench::dialogs().last = q.lastError().text();
                      c->Rollback();
                      return qint64(-1);
                  }
              return c->Commit() ? ledgerRows() : qint64(-1);
          }}},
        "run", {{"run", "floor"}}, 7);
    state.counters["documents"] = documents;
    state.counters["history_months"] = history;
}

}  // namespace

BENCHMARK(BM_PostingRun)
    ->ArgNames({"documents", "history"})
    ->Args({1000, 1})
    ->Args({1000, 12})
    ->Args({1000, 60})
    ->Args({10000, 1})
    ->Args({10000, 12})
    ->Args({10000, 60})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
