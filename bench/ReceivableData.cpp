/*
 * Builds the benchmark database with INSERT ... SELECT statements over MariaDB's sequence tables,
 * and writes a hand-made query for a customer's open items. receivableData() does the work once
 * per process: it checks for a server, looks for a marker row for the receivables and one for the
 * payables, runs the statement lists whose marker is absent, and then opens the context on the
 * result. Each list must run in its order, because later statements read rows and ids of earlier
 * ones and the last one writes the marker. Failures are reported through the error text of the
 * shared object. handOpenItems() only returns SQL text and runs nothing.
 */
#include "bench/ReceivableData.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <map>

#include "bench/BenchSupport.h"
#include "foundation/qoGlobal.h"

namespace bench {

namespace {

// Raised whenever the generated rows change, so that an older database is made again.
constexpr int Version = 2;
// Item name of the row that marks the receivables as complete. The last of steps() writes it with
// Version as its value, so a run broken off halfway leaves no marker.
const QString kMarker = QStringLiteral("BenchReceivableData");
const QString kDatabase = QStringLiteral("ombrit_bench_receivables");

// A day of 2021 .. 2023 spread by the row number n out of Count.
QString dayOf(const QString& n, int Count)
{
    // DIV is whole-number division, so rows come in date order. With Count 200000, row 100000 gets
    // day 547, which is 2022-07-02, and the last row gets day 1094, 2023-12-31. A row number above
    // Count would fall outside the three years.
    return QStringLiteral("DATE_ADD('2021-01-01', INTERVAL (%1 * 1094 DIV %2) DAY)").arg(n).arg(Count);
}

// The statements leave out the id columns and count on ids being given from 1 in sequence order:
// references such as 1 + seq * 7919 MOD 5000 are computed, not looked up. 7919 shares no factor
// with 5000, so customers get equal shares, 40 invoices each.
QStringList steps()
{
    // Values for IdMUserCreate, TglCreate, IdMUserUpdate and TglUpdate, which is why these four
    // stand together at the end of the column lists that use it.
    const QString audit = QStringLiteral("1, '2021-01-01', 1, '2021-01-01'");
    // Invoice 4 has Netto 5550, of which PPNV is 550. Receipt r pays invoice 1 + (r * 7) MOD
    // 200000, so receipts 1 and 200001 both pay half of invoice 8 and settle it, while 150,000
    // invoices get a single receipt. The receipts are inserted ORDER BY r.seq because the next
    // statement finds them by IdTBPiut = r.seq. The %y and %m in DATE_FORMAT pass through arg()
    // untouched, since it replaces a % followed by a digit.
    return {
        QStringLiteral("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)"),
        QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) SELECT "
                       "CONCAT('B', LPAD(seq, 5, '0')), CONCAT('Barang ', seq), 1, 1, 1 FROM "
                       "seq_1_to_2000"),
        QStringLiteral("INSERT INTO qoARMCust (KdMCust, NmMCust, CaraBayar, CaraBayarTempo, Aktif) "
                       "SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('Customer ', seq), 2, 30, 1 "
                       "FROM seq_1_to_5000"),
        QStringLiteral("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, IdMCust, "
                       "MasaBerlaku, Netto, IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) "
                       "SELECT CONCAT(YEAR(d), '-', LPAD(seq, 5, '0')), d, 1 + seq * 7919 MOD 5000, "
                       "30, 1000 * (1 + seq MOD 997), %1 FROM (SELECT seq, %2 d FROM "
                       "seq_1_to_50000) x")
            .arg(audit, dayOf(QStringLiteral("seq"), 50000)),
        QStringLiteral("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdTPenawaran, IdMCust, Netto, Void, "
                       "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('SO/', "
                       "DATE_FORMAT(d, '%y/%m/'), LPAD(seq, 5, '0')), d, IF(seq MOD 2 = 0, seq, 0), "
                       "1 + seq * 7919 MOD 5000, 1000 * (1 + seq MOD 997), seq MOD 50 = 0, %1 FROM "
                       "(SELECT seq, %2 d FROM seq_1_to_50000) x")
            .arg(audit, dayOf(QStringLiteral("seq"), 50000)),
        QStringLiteral("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, SubTotal) SELECT o.seq, "
                       "1 + (o.seq * 13 + l.seq * 101) MOD 2000, 1 + (o.seq + l.seq) MOD 9, 1000, "
                       "1000 * (1 + (o.seq + l.seq) MOD 9) FROM seq_1_to_50000 o JOIN seq_1_to_3 l "
                       "ORDER BY o.seq, l.seq"),
        QStringLiteral("INSERT INTO qoARTJual (BuktiTJual, TglTJual, NoKuitansi, IdTSO, IdMCust, "
                       "CaraBayar, CaraBayarTempo, Netto, PPNV, Void, IdMUserCreate, TglCreate, "
                       "IdMUserUpdate, TglUpdate) SELECT CONCAT(YEAR(d), '/QAV-INV/', "
                       "LPAD(seq, 6, '0')), d, CONCAT(YEAR(d), '/QAV-KW/', LPAD(seq, 6, '0')), "
                       "IF(seq MOD 4 = 0, 1 + seq MOD 50000, 0), 1 + seq * 7919 MOD 5000, 2, 30, "
                       "1110 * (1 + seq MOD 997), 110 * (1 + seq MOD 997), seq MOD 50 = 0, %1 FROM "
                       "(SELECT seq, %2 d FROM seq_1_to_200000) x")
            .arg(audit, dayOf(QStringLiteral("seq"), 200000)),
        QStringLiteral("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal) SELECT "
                       "j.seq, 1 + (j.seq * 17 + l.seq * 37) MOD 2000, 1 + (j.seq + l.seq) MOD 7, "
                       "1000, 1000 * (1 + (j.seq + l.seq) MOD 7) FROM seq_1_to_200000 j JOIN "
                       "seq_1_to_10 l ON (l.seq <= 5 + j.seq MOD 6) ORDER BY j.seq, l.seq"),
        // Receipts pay half of an invoice a few weeks after it (their one line settles it, so the
        // receipt's total is that half too); every fortieth is void.
        QStringLiteral("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut, IdMCust, TotalBayar, TotalNota, Void, "
                       "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('BP', "
                       "LPAD(r.seq, 6, '0')), DATE_ADD(j.TglTJual, INTERVAL 20 + r.seq MOD 40 DAY), "
                       "j.IdMCust, j.Netto / 2, j.Netto / 2, r.seq MOD 40 = 0, %1 FROM seq_1_to_250000 r JOIN "
                       "qoARTJual j ON (j.IdTJual = 1 + (r.seq * 7) MOD 200000) ORDER BY r.seq")
            .arg(audit),
        QStringLiteral("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) SELECT r.seq, "
                       "'T', 1 + (r.seq * 7) MOD 200000, b.TotalBayar FROM seq_1_to_250000 r JOIN "
                       "qoARTBPiut b ON (b.IdTBPiut = r.seq) ORDER BY r.seq"),
        QStringLiteral("INSERT INTO qoARTDPCust (BuktiTDPCust, TglTDPCust, IdMCust, Total, "
                       "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('DP', "
                       "LPAD(seq, 6, '0')), %2, 1 + seq * 31 MOD 5000, 500000, %1 FROM "
                       "seq_1_to_30000")
            .arg(audit, dayOf(QStringLiteral("seq"), 30000)),
        QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)")
            .arg(kMarker)
            .arg(Version),
    };
}

// The payables beside them, added to a database that holds the receivables: 2,000 suppliers
// (every tenth in USD), their opening notes, over 2021 .. 2023 100,000 purchases, 10,000
// returns, 120,000 payments (a cash line each, every tenth also spending a down payment) and
// 15,000 down payments.
constexpr int PayableVersion = 1;
// A marker of its own lets the payables be added to a database whose receivables are already
// complete, without making those again.
const QString kPayableMarker = QStringLiteral("BenchPayableData");

// Purchases come before the returns and payments that copy supplier, amount and currency from
// them, and payments before their lines.
QStringList payableSteps()
{
    const QString audit = QStringLiteral("1, '2021-01-01', 1, '2021-01-01'");
    // Both take the supplier's number as %1, so a document has its supplier's currency; rate also
    // takes the rate for currency 2 as %2, and currency 1 has rate 1. Purchase 1 goes to supplier
    // 1 + 1919 = 1920, a multiple of ten, so it gets currency 2 at 15001.
    const QString usd = QStringLiteral("IF(%1 MOD 10 = 0, 2, 1)"), rate = QStringLiteral("IF(%1 MOD 10 = 0, %2, 1)");
    // Payment r settles half of purchase 1 + (r * 7) MOD 100000, so the first 20,000 purchases
    // reached are paid twice. In qoAPTBHutDB, payment 10 gets a 'D' row of 1000 on down payment 1
    // + 1 = 2, and payment 11 a 'K' row of its TotalNota.
    return {
        QStringLiteral("INSERT INTO qoAPMSup (KdMSup, NmMSup, CaraBayar, CaraBayarTempo, IdMCurrencyDefault, Aktif) "
                       "SELECT CONCAT('S', LPAD(seq, 5, '0')), CONCAT('Supplier ', seq), 2, 30, %1, 1 FROM seq_1_to_2000")
            .arg(usd.arg("seq")),
        QStringLiteral("INSERT INTO qoAPTSASup (IdMSup, TglTSASup, IsDP, BuktiTSASup, TglNota, TglJT, Jml, IdMCurrency, Kurs) "
                       "SELECT seq, '2021-01-01', seq MOD 5 = 0, CONCAT('SAS', LPAD(seq, 5, '0')), '2020-12-15', "
                       "'2021-01-15', 1000000, %1, %2 FROM seq_1_to_2000")
            .arg(usd.arg("seq"), rate.arg("seq", "14000")),
        QStringLiteral("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, IdMCurrency, "
                       "Kurs, Void, IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('BL', LPAD(seq, 6, '0')), "
                       "d, s, 2, 30, 1110 * (1 + seq MOD 997), %2, %3, seq MOD 50 = 0, %1 FROM (SELECT seq, %4 d, "
                       "1 + seq * 7919 MOD 2000 s FROM seq_1_to_100000) x")
            .arg(audit, usd.arg("s"), rate.arg("s", "15000 + seq MOD 500"), dayOf(QStringLiteral("seq"), 100000)),
        QStringLiteral("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdMSup, IdTBeli, CaraBayar, Netto, IdMCurrency, Kurs, "
                       "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('RB', LPAD(r.seq, 6, '0')), "
                       "DATE_ADD(b.TglTBeli, INTERVAL 5 DAY), b.IdMSup, b.IdTBeli, 0, 1000, b.IdMCurrency, b.Kurs, %1 "
                       "FROM seq_1_to_10000 r JOIN qoAPTBeli b ON (b.IdTBeli = 1 + (r.seq * 13) MOD 100000) ORDER BY r.seq")
            .arg(audit),
        QStringLiteral("INSERT INTO qoAPTDPSup (BuktiTDPSup, TglTDPSup, IdMSup, Total, IdMCurrency, Kurs, IdMUserCreate, "
                       "TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('DPK', LPAD(seq, 6, '0')), %2, s, 500000, %3, %4, %1 "
                       "FROM (SELECT seq, 1 + seq * 31 MOD 2000 s FROM seq_1_to_15000) x")
            .arg(audit, dayOf(QStringLiteral("seq"), 15000), usd.arg("s"), rate.arg("s", "14500")),
        // Payments settle half of a purchase a few weeks after it, at a later rate.
        QStringLiteral("INSERT INTO qoAPTBHut (BuktiTBHut, TglTBHut, IdMSup, TotalBayar, TotalNota, IdMCurrency, Kurs, Void, "
                       "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) SELECT CONCAT('BH', LPAD(r.seq, 6, '0')), "
                       "DATE_ADD(b.TglTBeli, INTERVAL 20 + r.seq MOD 40 DAY), b.IdMSup, b.Netto / 2, b.Netto / 2, b.IdMCurrency, "
                       "IF(b.IdMCurrency = 2, 16000, 1), r.seq MOD 40 = 0, %1 FROM seq_1_to_120000 r JOIN qoAPTBeli b "
                       "ON (b.IdTBeli = 1 + (r.seq * 7) MOD 100000) ORDER BY r.seq")
            .arg(audit),
        QStringLiteral("INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) SELECT r.seq, 'T', "
                       "1 + (r.seq * 7) MOD 100000, h.TotalNota FROM seq_1_to_120000 r JOIN qoAPTBHut h ON (h.IdTBHut = r.seq) "
                       "ORDER BY r.seq"),
        QStringLiteral("INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) SELECT r.seq, IF(r.seq MOD 10 = 0, 'D', 'K'), "
                       "IF(r.seq MOD 10 = 0, 1 + (r.seq DIV 10) MOD 15000, 1), IF(r.seq MOD 10 = 0, 1000, h.TotalNota) "
                       "FROM seq_1_to_120000 r JOIN qoAPTBHut h ON (h.IdTBHut = r.seq) ORDER BY r.seq"),
        QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)").arg(kPayableMarker).arg(PayableVersion),
    };
}

// A query that fails counts as not finished, which covers a first run where the database or table
// does not exist yet. So do an absent marker and one with another version.
bool finished(QSqlDatabase& db, const QString& Marker = kMarker, int Wanted = Version)
{
    // The table is named with its database, so the check does not depend on which one the
    // connection has selected.
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT Value FROM %1.qoSYSettingInfo WHERE Item = '%2'")
                      .arg(kDatabase, Marker)) &&
           q.next() && q.value(0).toInt() == Wanted;
}

}  // namespace

// The first call decides the outcome for the whole process: after a failure, later calls return
// the same object with its error and no context. Look at error before using global.
ReceivableData& receivableData()
{
    static std::unique_ptr<ReceivableData> made;
    if (made)
        return *made;
    // Drops the context through atExit(); otherwise it would live until static destruction, after
    // main() has returned.
    atExit([] { made.reset(); });
    made = std::make_unique<ReceivableData>();
    ReceivableData& d = *made;
    d.database = kDatabase;
    if (!haveServer()) {
        d.error = QStringLiteral("no database server: start one with scripts/db start DIR and load DIR/env");
        return d;
    }
    const QString setup = QStringLiteral("bench_receivable_setup");
    {
        QSqlDatabase db = rawConnection(setup);
        if (!db.open()) {
            d.error = QStringLiteral("cannot connect");
            return d;
        }
        if (!finished(db)) {
            std::fprintf(stderr, "generating the receivables into %s ...\n", qPrintable(d.database));
            QElapsedTimer t;
            t.start();
            if (!createDatabase(db, d.database, d.error))
                return d;
            // Stops at the first failing statement. The marker is then unwritten, so the next run
            // starts again from createDatabase().
            for (const QString& s : steps())
                if (!exec(db, s, d.error))
                    return d;
            // Covers the receivables alone; time spent on the payables below is not added.
            d.seconds = double(t.elapsed()) / 1000.0;
            std::fprintf(stderr, "generated in %.1f s\n", d.seconds);
        }
        if (!finished(db, kPayableMarker, PayableVersion)) {
            std::fprintf(stderr, "generating the payables into %s ...\n", qPrintable(d.database));
            // The payable statements name their tables without a database, and createDatabase() is
            // skipped when the receivables are reused, so the database is selected here. If that
            // fails, the loop returns at its first step.
            const bool used = exec(db, QStringLiteral("USE ") + d.database, d.error);
            for (const QString& s : payableSteps())
                if (!used || !exec(db, s, d.error))
                    return d;
        }
        db.close();
    }
    // Qt wants no QSqlDatabase handle left when a connection is removed, hence the inner block
    // that ends the life of db first.
    QSqlDatabase::removeDatabase(setup);
    d.global = connect(d.database, d.error);
    return d;
}

// Joins one SELECT per kind of item with UNION ALL. A union matches columns by position and takes
// their names from the first SELECT, so all four must list the same columns in the same order, and
// only the first needs aliases.
QString handOpenItems(int IdMCust)
{
    const QString cust = QString::number(IdMCust);
    // One kind: its columns up to SaldoExcPPN (%1 its Saldo, which is Saldo given what was paid
    // as %1), then the rest, from its live rows of the customer (alias A of Table, joined to
    // Joins) and what live receipts paid of the customer's rows of the kind, summed per row
    // once; the rows still open kept. An open item has no day it was paid off.
    const auto kind = [&](const QString& Columns, const char* Sales, const char* Manager, const char* Jenis,
                          const char* Table, const char* Id, const char* A, const char* Joins, const char* Live,
                          const char* Nominal, const char* Saldo) {
        // "j.Netto - %1" becomes "(j.Netto - Coalesce(p.Jml, 0))". Coalesce is needed because an
        // item without live receipts finds no row in the LEFT JOIN, and the brackets because
        // invoices and returns multiply the balance.
        const QString saldo = u'(' + QLatin1String(Saldo).arg(QStringLiteral("Coalesce(p.Jml, 0)")) + u')';
        // Receipts are summed per item before the join, so two receipts do not double the item.
        // The last condition wants amount and balance on the same side of zero: a return of -9990
        // with -5000 paid stays with -4990, while a settled item or 100 paid with 120 drops out. A
        // non-empty Joins must end with a space, as LEFT JOIN follows directly.
        return Columns.arg(saldo) +
               QStringLiteral(", CAST('2000-01-01' AS DATETIME) as TglLunas, 1 as IsAvailable, %1 as IdMSales, %2 as "
                              "IdMSalesManager, %3.IdMCust, c.KdMCust, c.NmMCust FROM %4 %3 %5")
                   .arg(QLatin1String(Sales), QLatin1String(Manager), QLatin1String(A), QLatin1String(Table),
                        QLatin1String(Joins)) +
               QStringLiteral("LEFT JOIN (SELECT d.IdTRef, sum(d.Jml) Jml FROM qoARTBPiutDI d JOIN qoARTBPiut m ON "
                              "(d.IdTBPiut = m.IdTBPiut) JOIN %2 x ON (x.%3 = d.IdTRef AND x.IdMCust = %5) WHERE "
                              "d.JenisTRef = '%1' AND m.Hapus = 0 AND m.Void = 0 GROUP BY d.IdTRef) p ON (p.IdTRef = "
                              "%4.%3) JOIN qoARMCust c ON (c.IdMCust = %4.IdMCust) WHERE %4.IdMCust = %5 AND %6 AND "
                              "((%7 > 0 AND %8 > 0) OR (%7 < 0 AND %8 < 0))")
                   .arg(QLatin1String(Jenis), QLatin1String(Table), QLatin1String(Id), QLatin1String(A), cust,
                        QLatin1String(Live), QLatin1String(Nominal), saldo);
    };
    // Takes the alias as %1 and the date column as %2. With CaraBayar 2 and 30 days, a document of
    // 2021-01-01 falls due on 2021-01-31; with a CaraBayar other than 1 or 2 it is due on its own
    // date.
    const QString due =
        QStringLiteral("IF(%1.CaraBayar IN (1, 2), Date_Add(%1.%2, Interval %1.CaraBayarTempo Day), %1.%2)");
    // Where a kind needs due, arg() fills %2 and puts "%1" back for %1, keeping that place for the
    // balance that kind() fills in later. For an invoice of 2220 with PPNV 220 and 1110 paid,
    // Saldo is 1110 and SaldoExcPPN is 1110 * 2000 / 2220 = 1000.
    return QStringList{
        kind(QStringLiteral("SELECT 'S' as JenisTRef, 'Saldo Awal' as LabelTRef, s.IdTSACust as IdTRef, s.BuktiTSACust "
                            "as BuktiTRef, s.TglNota as TglTRef, s.TglJT, '' as Keterangan, s.IdMCurrency, s.Kurs, "
                            "s.Jml as Nominal, s.Jml as NominalExcPPN, %1 as Saldo, %1 as SaldoExcPPN"),
             "s.IdMSales", "0", "S", "qoARTSACust", "IdTSACust", "s", "", "s.Hapus = 0 AND s.IsDP = 0", "s.Jml",
             "s.Jml - %1"),
        kind(QStringLiteral("SELECT 'T', 'Penjualan', j.IdTJual, j.BuktiTJual, j.TglTJual, %2, '', j.IdMCurrency, "
                            "j.Kurs, j.Netto, j.Netto - j.PPNV, %1, %1 * ((j.Netto - j.PPNV) / j.Netto)")
                 .arg(QStringLiteral("%1"), due.arg("j", "TglTJual")),
             "j.IdMSales", "j.IdMSalesManager", "T", "qoARTJual", "IdTJual", "j", "", "j.Hapus = 0 AND j.Void = 0",
             "j.Netto", "j.Netto - %1"),
        // A return's amounts are negated; its receipt lines carry negatives.
        kind(QStringLiteral("SELECT 'R', 'Retur', r.IdTRJual, r.BuktiTRJual, r.TglTRJual, %2, "
                            "Coalesce(CONCAT('Retur dari ', rj.BuktiTJual), ''), r.IdMCurrency, r.Kurs, -r.Netto, "
                            "-(r.Netto - r.PPNV), %1, %1 * ((r.Netto - r.PPNV) / r.Netto)")
                 .arg(QStringLiteral("%1"), due.arg("r", "TglTRJual")),
             "r.IdMSales", "r.IdMSalesManager", "R", "qoARTRJual", "IdTRJual", "r",
             "LEFT JOIN qoARTJual rj ON (rj.IdTJual = r.IdTJual) ", "r.Hapus = 0 AND r.Void = 0", "-r.Netto",
             "-r.Netto - %1"),
        // A correction names the documents it corrects.
        kind(QStringLiteral("SELECT 'K', 'CN/DN', k.IdTKorPiut, k.BuktiTKorPiut, k.TglTKorPiut, k.TglTKorPiut, "
                            "Coalesce(CONCAT('CN/DN Nota ', (SELECT CAST(GROUP_CONCAT(DISTINCT (CASE d.JenisTRef "
                            "WHEN 'T' THEN (SELECT x.BuktiTJual FROM qoARTJual x WHERE x.IdTJual = d.IdTRef) WHEN "
                            "'R' THEN (SELECT x.BuktiTRJual FROM qoARTRJual x WHERE x.IdTRJual = d.IdTRef) WHEN 'S' "
                            "THEN (SELECT x.BuktiTSACust FROM qoARTSACust x WHERE x.IdTSACust = d.IdTRef) ELSE '' "
                            "END) SEPARATOR ', ') AS CHAR(255)) FROM qoARTKorPiutD d WHERE d.IdTKorPiut = "
                            "k.IdTKorPiut)), ''), k.IdMCurrency, k.Kurs, k.TotalKoreksi, k.TotalKoreksi, %1, %1"),
             "0", "0", "K", "qoARTKorPiut", "IdTKorPiut", "k", "", "k.Hapus = 0 AND k.Void = 0", "k.TotalKoreksi",
             "k.TotalKoreksi - %1")}
        .join(QStringLiteral(" UNION ALL "));
}

}  // namespace bench
