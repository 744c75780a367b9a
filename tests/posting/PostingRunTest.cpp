// The monthly posting run on a small company: a stock adjustment, a memorial journal, the
// opening balances and the fixed-asset register, November (period 1) and December.
#include <algorithm>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "payables/qoAPTRef.h"
#include "posting/qoGLRunPosting.h"
#include "tests/posting/PostingTestSupport.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

enum Prk {
    Kas = 1, Persediaan, AsetTetap, Akumulasi, Hutang, Modal, Penjualan, Koreksi,
    BiayaPenyusutan, BiayaUmum, LabaDitahan, LabaBerjalan, Pembulatan
};

void seed()
{
    for (const char* table :
         {"qoGLLJurnalHrn", "qoGLMPrk", "qoGLMJenisPrk", "qoGLTSAPrk", "qoGLMFixedAsset",
          "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoINMBrg", "qoGLTJurnal", "qoGLTJurnalD",
          "qoARTJual", "qoAPTBeli", "qoSYSettingInfo", "qoGLMCurrency", "qoINTSABrg", "qoARTSACust", "qoAPTSASup",
          "qoGLPosting", "qoSYLogTrans"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    seedChart({{Kas, 1, "1-100", "Kas", "10000000"},
                    {Persediaan, 1, "1-200", "Persediaan", "5000000"},
                    {AsetTetap, 1, "1-300", "Aset Tetap", "12000000"},
                    {Akumulasi, 1, "1-310", "Akumulasi Penyusutan", "0"},
                    {Hutang, 2, "2-100", "Hutang Usaha", "7000000"},
                    {Modal, 3, "3-100", "Modal", "20000000"},
                    {Penjualan, 4, "4-100", "Penjualan", "0"},
                    {Koreksi, 5, "5-100", "Koreksi Persediaan", "0"},
                    {BiayaPenyusutan, 5, "5-200", "Biaya Penyusutan", "0"},
                    {BiayaUmum, 5, "5-300", "Biaya Umum", "0"},
                    {LabaDitahan, 3, "3-200", "Laba Ditahan", "0"},
                    {LabaBerjalan, 3, "3-300", "Laba Bulan Berjalan", "0"},
                    {Pembulatan, 5, "5-900", "Pembulatan", "0"}},
              "2024-08-20 10:00:00", "awal");
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (1, 'IDR', 'Rupiah', 1, 1)");
    exec(QString("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKoreksiPersediaan', %1), "
                 "('IdMPrkModal', %2), ('IdMPrkLabaDitahan', %3), ('IdMPrkLabaBulanBerjalan', %4), "
                 "('IdMPrkPembulatan', %5)")
             .arg(Koreksi)
             .arg(Modal)
             .arg(LabaDitahan)
             .arg(LabaBerjalan)
             .arg(Pembulatan));
    exec(QString("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, IdMPrkPersediaan, Aktif) "
                 "VALUES (1, 'BRS', 'Beras', 1, %1, 1), (2, 'GLA', 'Gula', 1, %1, 1)")
             .arg(Persediaan));
    exec("INSERT INTO qoINTSABrg (IdMBrg, Qty) VALUES (1, 5)");
    exec("INSERT INTO qoARTSACust (IdMCust, Jml, Hapus) VALUES (1, 100, 1)");

    // Stock adjustments: one in September (period 1 takes it), the month's own, a void and a
    // deleted one.
    exec("INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, "
         "TglUpdate, Void, Hapus) VALUES "
         "(1, 'PNY-0909', '2024-09-15 00:00:00', '2024-09-15 08:00:00', 0, 0),"
         "(2, 'PNY-1110', '2024-11-10 09:00:00', '2024-11-10 09:05:00', 0, 0),"
         "(3, 'PNY-VOID', '2024-11-11 00:00:00', '2024-11-11 00:00:00', 1, 0),"
         "(4, 'PNY-HAPUS', '2024-11-12 00:00:00', '2024-11-12 00:00:00', 0, 1)");
    exec(QString("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaianD, IdTPenyesuaian, IdMBrg, Qty, "
                 "HPPTotal, Nilai, IdMPrk, Keterangan) VALUES "
                 "(11, 1, 2, 2, 200000, 0, 0, 'temuan'),"
                 "(21, 2, 1, 10, 1500000.125, 0, 0, 'opname'),"    // in, default counter account
                 "(22, 2, 2, -4, -400000, 0, %1, 'rusak'),"        // out, the line's account
                 "(23, 2, 1, 0, 0, -50000, 0, 'turun harga'),"     // value only
                 "(24, 2, 2, 0, 0, 0, 0, 'kosong'),"               // posts nothing
                 "(31, 3, 1, 1, 100, 0, 0, ''),"
                 "(41, 4, 1, 1, 100, 0, 0, '')")
             .arg(BiayaUmum));
    // Journals: the last day of November late in the evening, December, January.
    exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) VALUES "
         "(1, 'JM-1130', '2024-11-30 17:45:00', '2024-11-30 17:46:00'),"
         "(2, 'JM-1205', '2024-12-05 00:00:00', '2024-12-05 10:00:00'),"
         "(3, 'JM-0102', '2025-01-02 00:00:00', '2025-01-02 10:00:00')");
    exec(QString("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, "
                 "Keterangan) VALUES "
                 "(101, 1, %1, 300000, %2, 300000, 'bensin'),"  // both sides on one line
                 "(102, 1, %2, 1000000, 0, 0, 'tunai'),"
                 "(103, 1, 0, 0, %3, 1000000, 'jual'),"
                 "(201, 2, %2, 500000, %3, 500000, 'jual'),"
                 "(301, 3, %2, 700000, %3, 700000, 'jual')")
             .arg(BiayaUmum)
             .arg(Kas)
             .arg(Penjualan));
    // Fixed assets: a running one, one at its last remainder, an inactive and a deleted one,
    // one bought on November's last afternoon and one bought in December.
    exec(QString("INSERT INTO qoGLMFixedAsset (IdMFixedAsset, KdMFixedAsset, NmMFixedAsset, "
                 "TglPerolehan, NilaiDepresiasi, NilaiBuku, IdMPrkBiaya, IdMPrkAkumulasi, Aktif, "
                 "Hapus) VALUES "
                 "(1, 'FA-A', 'Truk', '2024-06-01 00:00:00', 250000, 12000000, %1, %2, 1, 0),"
                 "(2, 'FA-B', 'Meja', '2020-01-01 00:00:00', 1000, 300, %1, %2, 1, 0),"
                 "(3, 'FA-C', 'Kursi', '2020-01-01 00:00:00', 1000, 5000, %1, %2, 0, 0),"
                 "(4, 'FA-D', 'Lemari', '2020-01-01 00:00:00', 1000, 5000, %1, %2, 1, 1),"
                 "(5, 'FA-E', 'Printer', '2024-11-30 14:00:00', 100, 1000, %1, %2, 1, 0),"
                 "(6, 'FA-F', 'Rak', '2024-12-10 00:00:00', 50, 500, %1, %2, 1, 0)")
             .arg(BiayaPenyusutan)
             .arg(Akumulasi));
}

const TPosting November = period(1, 2024, 11);
const TPosting December = period(2, 2024, 12);

QStringList snapshotOf(int Periode)
{
    return rowTexts(QString("SELECT IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif, Hapus FROM qoGLMPrk "
                            "WHERE Periode = %1 ORDER BY IdMPrk")
                        .arg(Periode));
}

class PostingRunTest : public ::testing::Test {
protected:
    void SetUp() override { seed(); }

    bool run(const TPosting& p)
    {
        TRunPosting r(nullptr, &f.global(),
                      [this](int, int, const QString& Caption) { captions << Caption; });
        captions.clear();
        return r.Run(p);
    }

    QString lastWarning() const
    {
        const QStringList w = f.dialogs.texts(TqoDialogService::Warning);
        return w.isEmpty() ? QString() : w.last();
    }

    bool post(const TPosting& p, std::optional<QList<TClosingWriter>> Writers = {})
    {
        return postPeriode(f.global(), p, Writers);
    }

    bool unpost(const TPosting& p, std::optional<QList<TClosingWriter>> Writers = {})
    {
        return unpostPeriode(f.global(), p, Writers);
    }

    GlobalFixture f;
    QStringList captions;
};

TEST_F(PostingRunTest, AStockAdjustmentAndAJournalGiveTheirRowsByTheAccountRules)
{
    ASSERT_TRUE(run(November));
    // IdMPrk | IdTransD | OrderBy | Jml | Keterangan: the order follows the sign of Qty (or of
    // Nilai on a value-only line), the amount is rounded to cents on both sides alike.
    EXPECT_EQ(rowTexts("SELECT IdMPrk, IdTransD, OrderBy, Jml, Keterangan FROM qoGLLJurnalHrn "
                       "WHERE Periode = 1 AND JenisTrans = 'IPY' AND IdTrans = 2 "
                       "ORDER BY IdTransD, OrderBy"),
              QStringList({"2|21|1|1500000.1300|Penyesuaian Stock Beras : opname",
                           "8|21|12|-1500000.1300|Penyesuaian Stock Beras : opname",
                           "10|22|2|400000.0000|Penyesuaian Stock Gula : rusak",
                           "2|22|11|-400000.0000|Penyesuaian Stock Gula : rusak",
                           "8|23|2|50000.0000|Penyesuaian Stock Beras : turun harga",
                           "2|23|11|-50000.0000|Penyesuaian Stock Beras : turun harga"}));
    // A journal line with both sides gives two rows of one line id.
    EXPECT_EQ(rowTexts("SELECT IdMPrk, IdTransD, OrderBy, Jml, Keterangan, BuktiTrans, CAST(TglTrans AS "
                       "CHAR), CAST(TglCreate AS CHAR), IdMCurrency, Kurs FROM qoGLLJurnalHrn WHERE Periode = 1 AND "
                       "JenisTrans = 'GTJ' ORDER BY IdTransD, OrderBy"),
              QStringList({"10|101|1|300000.0000|bensin|JM-1130|2024-11-30 17:45:00|2024-11-30 17:46:00|1|1.000000",
                           "1|101|2|-300000.0000|bensin|JM-1130|2024-11-30 17:45:00|2024-11-30 17:46:00|1|1.000000",
                           "1|102|1|1000000.0000|tunai|JM-1130|2024-11-30 17:45:00|2024-11-30 17:46:00|1|1.000000",
                           "7|103|2|-1000000.0000|jual|JM-1130|2024-11-30 17:45:00|2024-11-30 17:46:00|1|1.000000"}));
}

TEST_F(PostingRunTest, TheInvariantsOfTwoPostedMonthsHold)
{
    ASSERT_TRUE(run(November));
    const QStringList novemberLedger = ledgerOf(1), novemberRegister = registerRows();
    ASSERT_TRUE(run(December));

    // Each query lists what breaks its rule: it must find nothing.
    const struct {
        const char* reason;
        const char* offenders;
    } cases[] = {
        {"every document's rows sum to 0",
         "SELECT Periode, JenisTrans, IdTrans, SUM(Jml) FROM qoGLLJurnalHrn WHERE JenisTrans <> "
         "'GSA' GROUP BY Periode, JenisTrans, IdTrans HAVING SUM(Jml) <> 0"},
        {"a period's rows without the opening balances sum to 0",
         "SELECT Periode, SUM(Jml) FROM qoGLLJurnalHrn WHERE JenisTrans <> 'GSA' GROUP BY Periode "
         "HAVING SUM(Jml) <> 0"},
        {"the opening balances balance",
         "SELECT SUM(Jml) FROM qoGLLJurnalHrn WHERE JenisTrans = 'GSA' HAVING SUM(Jml) <> 0"},
        {"every row has a live account of its period's snapshot",
         "SELECT L.Periode, L.BuktiTrans, L.IdMPrk FROM qoGLLJurnalHrn L LEFT JOIN qoGLMPrk P ON "
         "(P.Periode = L.Periode AND P.IdMPrk = L.IdMPrk AND P.Hapus = 0) WHERE P.IdMPrk IS NULL"},
        {"every live adjustment with a non-empty line dated up to its period's end has rows",
         "SELECT m.BuktiTPenyesuaian FROM qoINTPenyesuaian m WHERE m.Hapus = 0 AND m.Void = 0 AND "
         "m.TglTPenyesuaian < '2025-01-01' AND EXISTS (SELECT 1 FROM qoINTPenyesuaianD d WHERE "
         "d.IdTPenyesuaian = m.IdTPenyesuaian AND (d.Qty <> 0 OR d.Nilai <> 0)) AND NOT EXISTS "
         "(SELECT 1 FROM qoGLLJurnalHrn L WHERE L.JenisTrans = 'IPY' AND L.IdTrans = "
         "m.IdTPenyesuaian)"},
        {"every live journal dated up to its period's end has rows in the period of its month",
         "SELECT m.BuktiTJurnal FROM qoGLTJurnal m WHERE m.Hapus = 0 AND m.Void = 0 AND "
         "m.TglTJurnal < '2025-01-01' AND NOT EXISTS (SELECT 1 FROM qoGLLJurnalHrn L WHERE "
         "L.JenisTrans = 'GTJ' AND L.IdTrans = m.IdTJurnal AND L.Periode = "
         "IF(m.TglTJurnal < '2024-12-01', 1, 2))"},
        {"void, deleted, out-of-range documents and empty lines have no rows",
         "SELECT BuktiTrans, IdTransD FROM qoGLLJurnalHrn WHERE BuktiTrans IN ('PNY-VOID', "
         "'PNY-HAPUS', 'JM-0102') OR (JenisTrans = 'IPY' AND IdTransD = 24)"},
        {"period 1 takes the earlier months, December only its own",
         "SELECT Periode, BuktiTrans FROM qoGLLJurnalHrn WHERE (BuktiTrans = 'PNY-0909' AND "
         "Periode <> 1) OR (JenisTrans IN ('IPY', 'GTJ') AND Periode = 2 AND TglTrans < "
         "'2024-12-01')"},
        {"inactive and deleted assets are not depreciated, nor one bought after the month",
         "SELECT Periode, BuktiTrans FROM qoGLLJurnalHrn WHERE JenisTrans = 'TPA' AND (BuktiTrans "
         "IN ('FA-C', 'FA-D') OR (BuktiTrans = 'FA-F' AND Periode = 1))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowTexts(QString::fromLatin1(c.offenders)), QStringList()) << c.reason;

    // The register after two months: the remainder of FA-B taken once, FA-E from November,
    // FA-F from December.
    EXPECT_EQ(registerRows(),
              QStringList({"1|2|500000.0000|11500000.0000", "2|1|300.0000|0.0000",
                           "3|0|0.0000|5000.0000", "4|0|0.0000|5000.0000", "5|2|200.0000|800.0000",
                           "6|1|50.0000|450.0000"}));
    EXPECT_EQ(snapshotOf(1), snapshotOf(0));

    // Run twice = run once: November again, then December again, on the register of both.
    const QStringList decemberLedger = ledgerOf(2), bothRegister = registerRows();
    ASSERT_TRUE(run(December));
    EXPECT_EQ(ledgerOf(2), decemberLedger);
    EXPECT_EQ(registerRows(), bothRegister);
    exec("UPDATE qoGLMFixedAsset a JOIN (SELECT IdTrans, Jml FROM qoGLLJurnalHrn WHERE Periode = 2 "
         "AND JenisTrans = 'TPA' AND OrderBy = 1) t ON t.IdTrans = a.IdMFixedAsset SET "
         "a.PeriodeDepresiasi = a.PeriodeDepresiasi - 1, a.AkkDepresiasi = a.AkkDepresiasi - t.Jml, "
         "a.NilaiBuku = a.NilaiBuku + t.Jml");
    exec("DELETE FROM qoGLLJurnalHrn WHERE Periode = 2");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(ledgerOf(1), novemberLedger);
    EXPECT_EQ(registerRows(), novemberRegister);
}

TEST_F(PostingRunTest, TrialBalanceBalanceSheetAndProfitAndLossOfNovemberAreTheHandFigures)
{
    ASSERT_TRUE(run(November));
    TqoQuery q(nullptr, f->Connection);
    // By hand from the fixture: opening balance, then each document's amount.
    const Currency kas = C("10000000") - C("300000") + C("1000000");
    const Currency persediaan =
        C("5000000") + C("200000") + C("1500000.13") - C("400000") - C("50000");
    const Currency akumulasi = -(C("250000") + C("300") + C("100"));
    const Currency koreksi = -C("200000") - C("1500000.13") + C("50000");
    const Currency penyusutan = C("250000") + C("300") + C("100");
    const Currency umum = C("400000") + C("300000");
    const struct {
        int id;
        Currency debit, credit;  // movement of the month, opening balance included
        Currency balance;        // signed closing balance
    } trial[] = {
        {Kas, C("10000000") + C("1000000"), C("300000"), kas},
        {Persediaan, C("5000000") + C("200000") + C("1500000.13"), C("400000") + C("50000"), persediaan},
        {AsetTetap, C("12000000"), Currency(), C("12000000")},
        {Akumulasi, Currency(), -akumulasi, akumulasi},
        {Hutang, Currency(), C("7000000"), -C("7000000")},
        {Modal, Currency(), C("20000000"), -C("20000000")},
        {Penjualan, Currency(), C("1000000"), -C("1000000")},
        {Koreksi, C("50000"), C("200000") + C("1500000.13"), koreksi},
        {BiayaPenyusutan, penyusutan, Currency(), penyusutan},
        {BiayaUmum, umum, Currency(), umum},
    };
    q.OpenSQL(TDBLJurnalHrn::TrialBalanceSQL(1));
    int seen = 0;
    for (; !q.Eof(); q.Next()) {
        const int id = q.FieldByName("IdMPrk").AsInteger();
        for (const auto& t : trial)
            if (t.id == id) {
                ++seen;
                EXPECT_EQ(q.FieldByName("SaldoAwalDebit").AsCurrency(), Currency()) << id;
                EXPECT_EQ(q.FieldByName("MutasiDebit").AsCurrency(), t.debit) << id;
                EXPECT_EQ(q.FieldByName("MutasiKredit").AsCurrency(), t.credit) << id;
                EXPECT_EQ(q.FieldByName("SaldoAkhirDebit").AsCurrency() -
                              q.FieldByName("SaldoAkhirKredit").AsCurrency(),
                          t.balance)
                    << id;
            }
    }
    q.Close();
    EXPECT_EQ(seen, 10);

    // Balance sheet: assets as they stand, liabilities and equity on their credit side.
    const struct {
        int id;
        Currency shown;
    } neraca[] = {{Kas, kas},
                  {Persediaan, persediaan},
                  {AsetTetap, C("12000000")},
                  {Akumulasi, akumulasi},
                  {Hutang, C("7000000")},
                  {Modal, C("20000000")}};
    for (const auto& n : neraca)
        EXPECT_EQ(sumOf(QString("SELECT JmlNeraca1 FROM (%1) t WHERE IdMPrk = %2")
                            .arg(TDBLJurnalHrn::NeracaSQL(1))
                            .arg(n.id)),
                  n.shown)
            << n.id;
    // Profit and loss: income positive, expenses positive.
    const struct {
        int id;
        Currency shown;
    } labaRugi[] = {
        {Penjualan, C("1000000")}, {Koreksi, koreksi}, {BiayaPenyusutan, penyusutan}, {BiayaUmum, umum}};
    for (const auto& l : labaRugi)
        EXPECT_EQ(sumOf(QString("SELECT JmlLR1 FROM (%1) t WHERE IdMPrk = %2")
                            .arg(TDBLJurnalHrn::LabaRugiSQL(1))
                            .arg(l.id)),
                  l.shown)
            << l.id;
}

TEST_F(PostingRunTest, PeriodOneDatesTheOpeningBalancesOnTheFirstOfTheEarliestMonth)
{
    ASSERT_TRUE(run(November));
    // The September adjustment is the earliest posted row: every opening table, deleted rows
    // included, is dated 1 September.
    for (const char* sql : {"SELECT DISTINCT CAST(TglTSAPrk AS CHAR) FROM qoGLTSAPrk",
                            "SELECT DISTINCT CAST(TglTSABrg AS CHAR) FROM qoINTSABrg",
                            "SELECT DISTINCT CAST(TglTSACust AS CHAR) FROM qoARTSACust",
                            "SELECT DISTINCT CAST(TglTrans AS CHAR) FROM qoGLLJurnalHrn WHERE "
                            "JenisTrans = 'GSA'"})
        EXPECT_EQ(rowTexts(QString::fromLatin1(sql)), QStringList({"2024-09-01 00:00:00"})) << sql;
    EXPECT_EQ(rowTexts("SELECT IdMPrk, OrderBy, Jml, Keterangan FROM qoGLLJurnalHrn WHERE "
                       "JenisTrans = 'GSA' AND IdMPrk IN (1, 5) ORDER BY IdMPrk"),
              QStringList({"1|0|10000000.0000|Saldo Awal Kas awal",
                           "5|0|-7000000.0000|Saldo Awal Hutang Usaha awal"}));

    // Without the September document the opening date is November's first day.
    exec("UPDATE qoINTPenyesuaian SET Void = 1 WHERE IdTPenyesuaian = 1");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(rowTexts("SELECT DISTINCT CAST(TglTSAPrk AS CHAR) FROM qoGLTSAPrk"),
              QStringList({"2024-11-01 00:00:00"}));
}

// The books' first posting dates every opening row, one entered in a later month too. Posted
// again, the period dates every row the windows let a clerk enter (only while it is not
// posted) and every row dated within it; a row an earlier build let in while the period stood
// posted (dated its entry month's first day, made after the period's logged posting and before
// a Batal Posting of it) keeps that date, so the month-end figures posted since stay true.
TEST_F(PostingRunTest, PostingPeriodOneAgainDatesEveryRowButOneEnteredWhileItStoodPosted)
{
    const auto logged = [](const char* Activity, const char* Tgl) {
        exec(QString("INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, Tgl, Activity) VALUES ('GPO', 1, '%1', '%2')")
                 .arg(QLatin1String(Tgl), QLatin1String(Activity)));
    };
    const auto dates = [] {
        // The notes of this test have ids from 1000 on: a cluster's own ids lie anywhere below.
        return rowTexts("SELECT IdTSACust - 1000, CAST(TglTSACust AS CHAR) FROM qoARTSACust WHERE IdTSACust > 1000 "
                        "UNION ALL SELECT IdTSASup - 900, CAST(TglTSASup AS CHAR) FROM qoAPTSASup WHERE IdTSASup > 1000 "
                        "ORDER BY 1");
    };
    const QString opening = "2024-11-01 00:00:00";
    exec("INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, Jml) VALUES (1011, 1, '2024-12-01', 200)");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(scalarText("SELECT CAST(TglTSACust AS CHAR) FROM qoARTSACust WHERE IdTSACust = 1011"), "2024-09-01 00:00:00");
    logged("Posting", "2025-01-05 08:00:00");
    exec("INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, Jml, TglCreate) VALUES "
         "(1012, 1, '2025-02-01', 300, '2025-02-03 10:00:00'), (1013, 1, '2024-11-01', 400, '2025-02-03 10:00:00')");
    exec("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, TglTSASup, Jml, TglCreate) VALUES "
         "(1012, 1, '2025-02-01', 500, '2025-02-03 10:05:00')");
    exec("UPDATE qoINTPenyesuaian SET Void = 1 WHERE IdTPenyesuaian = 1");
    ASSERT_TRUE(run(November));
    const QStringList stoodPosted{"12|2025-02-01 00:00:00", "112|2025-02-01 00:00:00"};
    EXPECT_EQ(dates(), QStringList({"11|" + opening, stoodPosted[0], "13|" + opening, stoodPosted[1]}));
    // The account openings are the period's ledger rows: every one goes.
    EXPECT_EQ(rowTexts("SELECT DISTINCT CAST(TglTSAPrk AS CHAR) FROM qoGLTSAPrk"), QStringList({opening}));

    // Taken back at 09:00 on 1 March: notes a clerk enters from then on, dated their own month's
    // first day, go to the opening date.
    logged("Batal Posting", "2025-03-01 09:00:00");
    exec("INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, Jml, TglCreate) VALUES "
         "(1014, 1, '2025-03-01', 600, '2025-03-01 09:00:00'), (1015, 1, '2025-04-01', 700, '2025-04-02 11:00:00')");
    exec("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, TglTSASup, Jml, TglCreate) VALUES "
         "(1014, 1, '2025-03-01', 800, '2025-03-01 09:30:00')");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(dates(), QStringList({"11|" + opening, stoodPosted[0], "13|" + opening, "14|" + opening, "15|" + opening,
                                    stoodPosted[1], "114|" + opening}));

    // A note a clerk entered after a Batal Posting that a run of an earlier build then left at
    // its own date goes too, the period posted again since.
    logged("Batal Posting", "2025-04-05 09:00:00");
    exec("INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, Jml, TglCreate) VALUES "
         "(1016, 1, '2025-04-01', 900, '2025-04-10 10:00:00')");
    logged("Posting", "2025-04-11 08:00:00");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(scalarText("SELECT CAST(TglTSACust AS CHAR) FROM qoARTSACust WHERE IdTSACust = 1016"), opening);
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARTSACust WHERE TglTSACust <> '2024-11-01'"), "1");

    // Without the windows' log (never posted through them), every row goes.
    exec("DELETE FROM qoSYLogTrans");
    ASSERT_TRUE(run(November));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARTSACust WHERE TglTSACust <> '2024-11-01'"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTSASup WHERE TglTSASup <> '2024-11-01'"), "0");
}

TEST_F(PostingRunTest, TheRunShowsEveryCaptionInOrder)
{
    TRunPosting r(nullptr, &f.global());
    ASSERT_TRUE(run(November));
    EXPECT_EQ(captions.size(), 2 + 26 + 1);  // the start, 26 steps, the reset
    EXPECT_EQ(captions.mid(2, 26), r.Captions(1, QDate(2024, 11, 1)));
    EXPECT_EQ(captions.mid(2, 3), QStringList({"Clear Master Akun", "Clear Jurnal", "Create Master Akun"}));
    EXPECT_EQ(captions.at(5), "Posting Penyesuaian Stock");
    EXPECT_EQ(captions.at(20), "Posting Jurnal Umum");
    EXPECT_EQ(captions.mid(21, 7),
              QStringList({"Update Tanggal Saldo Awal", "Posting Saldo Awal Akun",
                           "Posting Penyesuaian Stock Belum Tercatat", "Posting Penyusutan Aset",
                           "Update Asset Tetap", "Posting Pembulatan Transaksi", "Tutup Periode"}));
    ASSERT_TRUE(run(December));
    EXPECT_EQ(captions.size(), 2 + 25 + 1);
    EXPECT_EQ(captions.at(captions.size() - 2), "Tutup Tahun");
}

// Each fault is put into the data after a good run of November; the run again refuses with
// the document and what is missing, and the ledger, snapshot and register stay as they were.
TEST_F(PostingRunTest, AFaultStopsTheRunAndLeavesEverythingAsItWas)
{
    ASSERT_TRUE(run(November));
    const QStringList ledger = ledgerOf(1), chart = snapshotOf(1), assets = registerRows();
    const QString dates = scalarText("SELECT MIN(TglTSAPrk) FROM qoGLTSAPrk");
    const struct {
        const char* reason;
        const char* fault;
        const char* repair;
        const char* named;  // in the warning
    } cases[] = {
        {"an item without a stock account", "UPDATE qoINMBrg SET IdMPrkPersediaan = 0 WHERE IdMBrg = 1",
         "UPDATE qoINMBrg SET IdMPrkPersediaan = 2 WHERE IdMBrg = 1",
         "IPY PNY-1110: akun persediaan barang belum diisi"},
        {"an item that is gone", "UPDATE qoINTPenyesuaianD SET IdMBrg = 99 WHERE IdTPenyesuaianD = 22",
         "UPDATE qoINTPenyesuaianD SET IdMBrg = 2 WHERE IdTPenyesuaianD = 22",
         "IPY PNY-1110: akun persediaan barang belum diisi"},
        {"the counter-account setting unset",
         "UPDATE qoSYSettingInfo SET Value = 0 WHERE Item = 'IdMPrkKoreksiPersediaan'",
         "UPDATE qoSYSettingInfo SET Value = 8 WHERE Item = 'IdMPrkKoreksiPersediaan'",
         "IPY PNY-0909: akun lawan (akun baris atau setting Koreksi Persediaan) belum diisi"},
        {"a journal to an account deleted from the chart",
         "UPDATE qoGLMPrk SET Hapus = 1 WHERE IdMPrk = 10 AND Periode = 0",
         "UPDATE qoGLMPrk SET Hapus = 0 WHERE IdMPrk = 10 AND Periode = 0",
         "GTJ JM-1130: akun debit (Id 10) tidak ada di daftar akun"},
        {"a fixed asset without an expense account",
         "UPDATE qoGLMFixedAsset SET IdMPrkBiaya = 0 WHERE IdMFixedAsset = 1",
         "UPDATE qoGLMFixedAsset SET IdMPrkBiaya = 9 WHERE IdMFixedAsset = 1",
         "TPA FA-A: akun biaya penyusutan belum diisi"},
        {"opening balances that do not balance",
         "UPDATE qoGLTSAPrk SET Jml = Jml + 1.5 WHERE IdMPrk = 1",
         "UPDATE qoGLTSAPrk SET Jml = Jml - 1.5 WHERE IdMPrk = 1",
         "Saldo awal akun tidak seimbang: selisih debit dan kredit 1,50"},
        {"a journal that does not balance",
         "UPDATE qoGLTJurnalD SET JmlK = 999999 WHERE IdTJurnalD = 103",
         "UPDATE qoGLTJurnalD SET JmlK = 1000000 WHERE IdTJurnalD = 103",
         "GTJ JM-1130: selisih 1,00"},
        {"a rounding account the chart no longer has",
         "UPDATE qoGLMPrk SET Hapus = 1 WHERE IdMPrk = 13 AND Periode = 0",
         "UPDATE qoGLMPrk SET Hapus = 0 WHERE IdMPrk = 13 AND Periode = 0",
         "Setting akun Pembulatan (Id 13) tidak ada di daftar akun."},
        {"retained earnings set to an income account",
         "UPDATE qoSYSettingInfo SET Value = 7 WHERE Item = 'IdMPrkLabaDitahan'",
         "UPDATE qoSYSettingInfo SET Value = 11 WHERE Item = 'IdMPrkLabaDitahan'",
         "Akun Penjualan (4-100) adalah akun pendapatan dan tidak dapat dipakai sebagai akun Laba "
         "Ditahan: akun penutupan harus akun neraca."},
        {"a purchase invoice without lines, from older data",
         "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli) VALUES (1, 'BL-1', "
         "'2024-11-20 00:00:00')",
         "DELETE FROM qoAPTBeli",
         "Dokumen berikut tidak dapat diposting: baris barangnya kosong semua (dokumen lama?); "
         "perbaiki atau hapus dokumennya. Posting dibatalkan.\nPBL BL-1"},
    };
    for (const auto& c : cases) {
        exec(QString::fromLatin1(c.fault));
        f.dialogs.clear();
        EXPECT_FALSE(run(November)) << c.reason;
        EXPECT_TRUE(lastWarning().contains(QString::fromUtf8(c.named)))
            << c.reason << ": " << qPrintable(lastWarning());
        EXPECT_EQ(ledgerOf(1), ledger) << c.reason;
        EXPECT_EQ(snapshotOf(1), chart) << c.reason;
        EXPECT_EQ(registerRows(), assets) << c.reason;
        EXPECT_EQ(scalarText("SELECT MIN(TglTSAPrk) FROM qoGLTSAPrk"), dates) << c.reason;
        exec(QString::fromLatin1(c.repair));
    }
    // A purchase of another month does not stop November.
    exec("INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli) VALUES (2, 'BL-2', "
         "'2024-12-01 00:00:00')");
    EXPECT_TRUE(run(November)) << qPrintable(lastWarning());
    EXPECT_EQ(ledgerOf(1), ledger);
}

TEST_F(PostingRunTest, ARunWithoutItsRoundingAndCloseAccountsRefusesBeforeItStarts)
{
    exec("DELETE FROM qoSYSettingInfo WHERE Item IN ('IdMPrkPembulatan', 'IdMPrkModal')");
    TRunPosting r(nullptr, &f.global());
    EXPECT_FALSE(r.Run(December));
    EXPECT_EQ(lastWarning(), "Setting akun Pembulatan belum diisi.\nSetting akun Modal belum diisi.\n"
                             "Periode tidak dapat diposting.");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 2"), "0");
    // The setting's window asks the same before it stores an account.
    EXPECT_EQ(r.SettingAccountProblem("IdMPrkModal", BiayaUmum),
              "Akun Biaya Umum (5-300) adalah akun biaya dan tidak dapat dipakai sebagai akun Modal: "
              "akun penutupan harus akun neraca.");
    EXPECT_EQ(r.SettingAccountProblem("IdMPrkModal", Modal), "");
    // The rounding account may be an income or expense account.
    EXPECT_EQ(r.SettingAccountProblem("IdMPrkPembulatan", BiayaUmum), "");
}

TEST_F(PostingRunTest, TheCallersRowsGoInTheRunsTransaction)
{
    TRunPosting r(nullptr, &f.global());
    // The caller's own write fails: the period's rows go with it.
    EXPECT_FALSE(r.Run(November, [&] { return r.ExecSQL("INSERT INTO qoGLPosting (NoSuchColumn) VALUES (1)"); }));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    EXPECT_EQ(registerRows().first(), "1|0|0.0000|12000000.0000");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTSAPrk WHERE TglTSAPrk IS NOT NULL"), "0");
    f.dialogs.clear();
    EXPECT_TRUE(r.Run(November, [&] {
        return r.ExecSQL("INSERT INTO qoGLPosting (Periode, Tgl, Prepared) VALUES (1, '2024-11-01', 1)");
    }));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLPosting WHERE Periode = 1"), "1");
    exec("DELETE FROM qoGLPosting");
}

TEST_F(PostingRunTest, TheClosingWritersFillTheirTablesInTheRunAndUndoTakesThePeriodOut)
{
    exec("CREATE TABLE IF NOT EXISTS tstClosing (Periode INT NOT NULL, Akhir DATE, Baris INT)");
    exec("DELETE FROM tstClosing");
    // Counts the period's ledger rows: the closes are among them when the writer runs last.
    const TClosingWriter writer{"Uji", {"tstClosing"},
                                [](TqoGlobal*, TqoQuery& Q, int Periode, const QDate& End) {
                                    return Q.ExecSQL(QString("INSERT INTO tstClosing SELECT %1, '%2', "
                                                             "COUNT(*) FROM qoGLLJurnalHrn WHERE Periode = %1")
                                                         .arg(Periode)
                                                         .arg(End.toString(Qt::ISODate)));
                                }};
    const QString ledgerCount = "(SELECT COUNT(*) FROM qoGLLJurnalHrn L WHERE L.Periode = C.Periode)";
    const QString closings = "SELECT Periode, Akhir, Baris = " + ledgerCount + " FROM tstClosing C ORDER BY Periode";
    ASSERT_TRUE(post(November, QList{writer}));
    ASSERT_TRUE(post(November, QList{writer}));  // run again: replaced, not doubled
    ASSERT_TRUE(post(December, QList{writer}));
    EXPECT_EQ(rowTexts(closings), QStringList({"1|2024-11-30|1", "2|2024-12-31|1"}));

    // The last posted month ending on the day or before.
    TDBPosting posting(nullptr, f.global().Connection);
    for (const auto& [day, periode, end] :
         {std::tuple{QDate(2024, 11, 29), 0, QDate()}, {QDate(2024, 11, 30), 1, QDate(2024, 11, 30)},
          {QDate(2024, 12, 30), 1, QDate(2024, 11, 30)}, {QDate(2024, 12, 31), 2, QDate(2024, 12, 31)},
          {QDate(2030, 1, 1), 2, QDate(2024, 12, 31)}}) {
        TClosing c;
        ASSERT_TRUE(posting.LastClosing("Uji", day, c));
        EXPECT_EQ(c.Periode, periode) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(c.End, end) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(c.Exists(), periode != 0);
        const TClosing reader = TDBPosting::KeptBefore(f.global().Connection, "Uji", day);
        EXPECT_EQ(reader.Periode, periode);
        EXPECT_EQ(reader.End, end);
    }
    // A mark that cannot be read: the reader starts from none, its error shown.
    exec("RENAME TABLE qoGLTutup TO qoGLTutup_away");
    const TClosing unread = TDBPosting::KeptBefore(f.global().Connection, "Uji", QDate(2030, 1, 1));
    exec("RENAME TABLE qoGLTutup_away TO qoGLTutup");
    EXPECT_FALSE(unread.Exists());
    EXPECT_FALSE(f.dialogs.texts(TqoDialogService::Error).isEmpty());
    f.dialogs.clear();

    // Taken back: the period's figures go with its rows.
    ASSERT_TRUE(unpost(December, QList{writer}));
    EXPECT_EQ(rowTexts(closings), QStringList({"1|2024-11-30|1"}));
    TClosing c;
    ASSERT_TRUE(posting.LastClosing("Uji", QDate(2030, 1, 1), c));
    EXPECT_EQ(c.Periode, 1);
    // A month posted before a writer existed: its readers start at the month before.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (2, '2024-12-01', 1)");
    ASSERT_TRUE(posting.LastClosing("Uji", QDate(2030, 1, 1), c));
    EXPECT_EQ(c.Periode, 1);
    ASSERT_TRUE(posting.LastClosing("Lain", QDate(2030, 1, 1), c));
    EXPECT_FALSE(c.Exists());
    exec("DELETE FROM qoGLPosting WHERE Periode = 2");

    // A writer that fails takes the whole run back with it.
    const TClosingWriter broken{"Rusak", {"tstClosing"}, [](TqoGlobal*, TqoQuery& Q, int, const QDate&) {
                                    return Q.ExecSQL("INSERT INTO tstClosing (NoSuchColumn) VALUES (1)");
                                }};
    EXPECT_FALSE(post(December, QList{writer, broken}));
    EXPECT_EQ(rowTexts(closings), QStringList({"1|2024-11-30|1"}));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn WHERE Periode = 2"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLPosting WHERE Periode = 2"), "0");
    exec("DROP TABLE tstClosing");
    exec("DELETE FROM qoGLPosting");
}

// The stock readers at one moment, each row as text, read on the program's connection (the
// position of every item builds its temporary tables there).
QStringList stockReadings(TqoGlobal& g)
{
    TDBMBrg items(nullptr, &g, 0);
    const QSqlDatabase db = g.Connection->Handle();
    QStringList out;
    const auto rows = [&](const QString& Sql, const char* Order) {
        return rowTexts("SELECT * FROM (" + Sql + ") R ORDER BY " + Order, db).join(';');
    };
    for (const QDate& d : {QDate(2024, 9, 14), QDate(2024, 11, 29), QDate(2024, 11, 30), QDate(2024, 12, 1),
                           QDate(2024, 12, 31), QDate(2025, 1, 15), QDate(2025, 1, 31), QDate(2025, 2, 1),
                           TDBMBrg::FarDate()}) {
        const QString day = d.toString(Qt::ISODate);
        QString sql;
        EXPECT_TRUE(items.BuildPosStockSql(true, -1, d, d, QString(), 0, sql));
        out << day + " posisi " + rows(sql, "IdMBrg");
        EXPECT_TRUE(items.BuildPosStockSql(false, 1, d, d.addDays(40), "IPY", 2, sql));
        out << day + " satu " + rows(sql, "IdMBrg");
        EXPECT_TRUE(items.BuildKartuStockSql(true, -1, d, d.addMonths(1), sql));
        out << day + " kartu " + rows(sql, "IdMBrg, TglTrans, JenisTrans, IdTrans, IdTransD");
        EXPECT_TRUE(items.BuildRekapStockSql(true, d, d.addMonths(1), sql));
        out << day + " rekap " + rows(sql, "IdMBrg");
    }
    for (int item : {1, 2})
        for (const auto& [jenis, id] : {std::pair{"", 0}, {"IPY", 2}, {"IPY", 6}}) {
            qint64 qty = -1;
            EXPECT_TRUE(items.GetStockQty(item, jenis, id, qty));
            out << QString("stock %1 %2 %3: %4").arg(item).arg(jenis).arg(id).arg(qty);
        }
    return out;
}

// The same with every month looking unposted: each reader over all documents.
QStringList stockReference(TqoGlobal& g)
{
    exec("UPDATE qoGLPosting SET Posted = Posted + 10");
    const QStringList r = stockReadings(g);
    exec("UPDATE qoGLPosting SET Posted = Posted - 10");
    return r;
}

TEST_F(PostingRunTest, TheStockReadersGiveWhatAllDocumentsGiveAroundPostedMonthEnds)
{
    // More movement: December and January adjustments, a second opening row dated in December.
    exec("INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, TglUpdate, Void, "
         "Hapus) VALUES (5, 'PNY-1231', '2024-12-31 23:00:00', '2024-12-31 23:00:00', 0, 0), "
         "(6, 'PNY-0101', '2025-01-01 00:00:00', '2025-01-01 00:00:00', 0, 0), "
         "(7, 'PNY-0201', '2025-02-01 08:00:00', '2025-02-01 08:00:00', 0, 0)");
    exec("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaianD, IdTPenyesuaian, IdMBrg, Qty, HPPTotal, Nilai, IdMPrk, "
         "Keterangan) VALUES (51, 5, 1, 3, 450000.5, 0, 0, 'a'), (52, 5, 2, -1, -100000, 0, 0, 'b'), "
         "(61, 6, 1, -2, -300000, 0, 0, 'c'), (62, 6, 2, 0, 0, 2500.25, 0, 'd'), "
         "(71, 7, 2, 5, 500000, 0, 0, 'e')");
    exec("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty, SubTotal) VALUES (2, '2024-12-10 00:00:00', 4, 40000)");
    // Period 1 dates the opening rows to its first day: the reference is taken as things stand.
    const TPosting January = period(3, 2025, 1);
    for (const TPosting& p : {November, December, January}) {
        ASSERT_TRUE(post(p)) << lastWarning().toStdString();
        EXPECT_EQ(stockReadings(f.global()), stockReference(f.global())) << p.Periode;
    }
    // The readers do start from the kept figures.
    exec("UPDATE qoINLStockTutup SET Qty = Qty + 1000 WHERE Periode = 3 AND IdMBrg = 1 AND Sumber = 1");
    qint64 qty = 0;
    ASSERT_TRUE(TDBMBrg(nullptr, &f.global(), 0).GetStockQty(1, "", 0, qty));
    EXPECT_EQ(qty, 1000 + scalarText("SELECT 5 + SUM(D.Qty) FROM qoINTPenyesuaianD D JOIN qoINTPenyesuaian H "
                                     "USING (IdTPenyesuaian) WHERE H.Void = 0 AND H.Hapus = 0 AND D.IdMBrg = 1")
                              .toInt());
    exec("UPDATE qoINLStockTutup SET Qty = Qty - 1000 WHERE Periode = 3 AND IdMBrg = 1 AND Sumber = 1");

    // An item deleted after its months were posted loses its opening rows, as it does over
    // all documents.
    const QStringList kept = stockReadings(f.global());
    exec("UPDATE qoINMBrg SET Hapus = 1 WHERE IdMBrg = 2");
    EXPECT_EQ(stockReadings(f.global()), stockReference(f.global()));
    EXPECT_NE(stockReadings(f.global()), kept);
    exec("UPDATE qoINMBrg SET Hapus = 0 WHERE IdMBrg = 2");

    // Taken back (reset and cancel both undo the period): the kept figures go with it.
    ASSERT_TRUE(unpost(January));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINLStockTutup WHERE Periode = 3"), "0");
    EXPECT_EQ(stockReadings(f.global()), stockReference(f.global()));
    ASSERT_TRUE(unpost(December));
    EXPECT_EQ(stockReadings(f.global()), stockReference(f.global()));
    ASSERT_TRUE(post(December));
    EXPECT_EQ(stockReadings(f.global()), stockReference(f.global()));
    exec("DELETE FROM qoGLPosting");
}

// The trial balance and the balance sheet of every period, and the ledger book around the
// month ends, as text: UseKept reads them as the windows do, from the last kept month and the
// book's filtered accounts read beforehand; without it they sum every ledger row and the book
// finds its accounts in the statement.
QStringList ledgerReadings(TqoGlobal& g, bool UseKept)
{
    TDBLJurnalHrn ledger(nullptr, &g);
    const QSqlDatabase db = g.Connection->Handle();
    const auto rows = [&](const QString& Sql) {
        QStringList r = rowTexts(Sql, db);
        r.sort();
        return r.join(';');
    };
    QStringList out;
    for (int p = 1; p <= 6; ++p) {
        TClosing kept;
        if (UseKept)
            EXPECT_TRUE(ledger.ClosingBefore(p, kept));
        out << QString("%1 neraca %2").arg(p).arg(rows(TDBLJurnalHrn::NeracaReportSQL(p, kept)));
        out << QString("%1 trial %2").arg(p).arg(rows(TDBLJurnalHrn::TrialBalanceReportSQL(p, kept)));
    }
    for (const QDate& d : {QDate(2024, 9, 1), QDate(2024, 11, 30), QDate(2024, 12, 1), QDate(2024, 12, 31),
                           QDate(2025, 1, 1), QDate(2025, 1, 31), QDate(2025, 2, 1), QDate(2025, 2, 15),
                           QDate(2025, 3, 1), QDate(2025, 4, 1), QDate(2026, 1, 1)}) {
        TClosing kept;
        if (UseKept)
            EXPECT_TRUE(ledger.ClosingBefore(d, kept));
        const QString day = d.toString(Qt::ISODate);
        out << day + " buku " + rows(TDBLJurnalHrn::BukuBesarSQL(d, d.addMonths(1), kept));
        // The cash account is 1-100 up to December and 1-101 from January.
        for (const auto& [kode, nama, note] :
             {std::tuple{"1-1", "", ""}, {"", "biaya", ""}, {"", "", "saldo"}, {"1-100", "", ""}, {"1-101", "", ""},
              {"1-1", "kas", "saldo"}, {"zz", "", ""}, {"", "zz", ""}}) {
            QList<int> accounts;
            if (UseKept)
                EXPECT_TRUE(ledger.BookAccounts(kode, nama, accounts));
            out << day + " " + kode + nama + note + " " +
                       rows(TDBLJurnalHrn::BukuBesarReportSQL(d, d.addDays(20), kode, nama, note, false, kept,
                                                              UseKept ? &accounts : nullptr));
        }
    }
    return out;
}

TEST_F(PostingRunTest, TheLedgerReportsGiveWhatAllRowsGiveAroundPostedMonthEnds)
{
    exec("DELETE FROM qoGLLSaldoAkhir");
    exec("DELETE FROM qoGLTutup");
    // Journals on and around the month ends, late in the day too, and into March.
    exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) VALUES "
         "(4, 'JM-1231', '2024-12-31 23:30:00', '2024-12-31 23:31:00'),"
         "(5, 'JM-0131', '2025-01-31 22:00:00', '2025-01-31 22:00:00'),"
         "(6, 'JM-0201', '2025-02-01 00:00:00', '2025-02-01 07:00:00'),"
         "(7, 'JM-0303', '2025-03-03 00:00:00', '2025-03-03 07:00:00')");
    exec(QString("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, Keterangan) VALUES "
                 "(401, 4, %1, 125000.5, %2, 125000.5, 'listrik'),"
                 "(501, 5, %2, 2000000, %3, 2000000, 'jual'),"
                 "(601, 6, %1, 80000, %4, 80000, 'sewa'),"
                 "(701, 7, %2, 90000, %3, 90000, 'jual')")
             .arg(BiayaUmum)
             .arg(Kas)
             .arg(Penjualan)
             .arg(Hutang));
    const TPosting January = period(3, 2025, 1), February = period(4, 2025, 2), March = period(5, 2025, 3);
    TDBLJurnalHrn ledger(nullptr, &f.global());
    const auto keptBefore = [&](const auto& At) {
        TClosing kept;
        EXPECT_TRUE(ledger.ClosingBefore(At, kept));
        return kept.Periode;
    };
    const auto same = [&](const char* When) {
        EXPECT_EQ(ledgerReadings(f.global(), true), ledgerReadings(f.global(), false)) << When;
    };
    same("nothing posted");
    ASSERT_TRUE(post(November)) << lastWarning().toStdString();
    same("November");
    ASSERT_TRUE(post(December)) << lastWarning().toStdString();  // closes the year too
    same("December");
    // Before January the cash account gets a new code; before February the general expense
    // becomes an asset: the periods' charts group their rows differently.
    exec("UPDATE qoGLMPrk SET KdMPrk = '1-101' WHERE Periode = 0 AND IdMPrk = 1");
    ASSERT_TRUE(post(January)) << lastWarning().toStdString();
    same("January");
    // The book's accounts: any chart's code and name, the old code too.
    for (const auto& [kode, nama, ids] : {std::tuple{"1-100", "", QList<int>{Kas}}, {"1-101", "", QList<int>{Kas}},
                                          {"1-1", "kas", QList<int>{Kas}}, {"zz", "", QList<int>{}},
                                          {"", "", QList<int>{}}, {"%", "", QList<int>{}}}) {
        QList<int> accounts{-1};
        EXPECT_TRUE(ledger.BookAccounts(kode, nama, accounts));
        std::sort(accounts.begin(), accounts.end());
        EXPECT_EQ(accounts, ids) << kode << nama;
    }
    exec(QString("UPDATE qoGLMPrk SET IdMJenisPrk = 1 WHERE Periode = 0 AND IdMPrk = %1").arg(BiayaUmum));
    ASSERT_TRUE(post(February)) << lastWarning().toStdString();
    same("February");
    // March run but not posted: its own figures are never read.
    ASSERT_TRUE(run(March)) << lastWarning().toStdString();
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) VALUES (5, '2025-03-01', 1, 0)");
    same("March prepared");

    // Where each report starts: the last kept month before its period or date.
    for (const auto& [periode, from] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}})
        EXPECT_EQ(keptBefore(periode), from) << periode;
    for (const auto& [day, from] : {std::pair{QDate(2024, 11, 30), 0}, {QDate(2024, 12, 1), 1}, {QDate(2024, 12, 31), 1},
                                    {QDate(2025, 1, 1), 2}, {QDate(2025, 3, 1), 4}, {QDate(2025, 4, 1), 4}})
        EXPECT_EQ(keptBefore(day), from) << day.toString(Qt::ISODate).toStdString();
    // ... and they do read the kept figures: by period for the grouped reports, by date for
    // the ledger book.
    const QStringList reference = ledgerReadings(f.global(), false);
    for (const char* jenis : {"P", "T"}) {
        exec(QString("UPDATE qoGLLSaldoAkhir SET Jml = Jml + 1 WHERE Periode = 3 AND Jenis = '%1' AND IdMPrk = 1").arg(jenis));
        const QStringList changed = ledgerReadings(f.global(), true);
        exec(QString("UPDATE qoGLLSaldoAkhir SET Jml = Jml - 1 WHERE Periode = 3 AND Jenis = '%1' AND IdMPrk = 1").arg(jenis));
        QStringList differ;
        for (qsizetype i = 0; i < changed.size(); ++i)
            if (changed[i] != reference[i])
                differ << changed[i].section(' ', 0, 1);
        EXPECT_EQ(differ, QString(*jenis == 'P' ? "4 neraca,4 trial" : "2025-02-01 buku,2025-02-01 1-1,2025-02-01 saldo,2025-02-01 1-101,2025-02-01 1-1kassaldo,"
                                                         "2025-02-15 buku,2025-02-15 1-1,2025-02-15 saldo,2025-02-15 1-101,2025-02-15 1-1kassaldo").split(','))
            << jenis;
    }

    // Reset and cancel both undo the period: its figures go with it.
    ASSERT_TRUE(unpost(March));
    exec("DELETE FROM qoGLPosting WHERE Periode = 5");
    ASSERT_TRUE(unpost(February));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLSaldoAkhir WHERE Periode IN (4, 5)"), "0");
    same("February taken back");
    // January kept nothing (as if posted before its figures were kept): February posted again
    // starts from December.
    exec("DELETE FROM qoGLTutup WHERE Periode = 3 AND Nama = 'Saldo Akun'");
    EXPECT_EQ(keptBefore(QDate(2025, 2, 1)), 2);
    same("January without figures");
    ASSERT_TRUE(post(February)) << lastWarning().toStdString();
    EXPECT_EQ(keptBefore(QDate(2025, 3, 1)), 4);
    same("February again");
    exec("DELETE FROM qoGLPosting");
}

// The run writes the partners', the giros' and the cash and bank accounts' closing figures of its month and takes them out with it.
TEST_F(PostingRunTest, ThePartnersClosingFiguresComeAndGoWithTheirMonth)
{
    const auto marked = [&](const char* Name, int Periode) {
        return scalarText(QString("SELECT COUNT(*) FROM qoGLTutup WHERE Periode = %1 AND Nama = '%2'").arg(Periode).arg(Name));
    };
    ASSERT_TRUE(post(November)) << lastWarning().toStdString();
    ASSERT_TRUE(post(December)) << lastWarning().toStdString();
    const char* names[] = {"Saldo Customer", "Saldo Supplier", "Status Giro", "Saldo Kas dan Bank"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(marked(name, 1), "1");
        EXPECT_EQ(marked(name, 2), "1");
    }
    // The accounts' figures hold no marks of their own.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBSaldoAkhir WHERE IdMRef = -1"), "0");
    // Both sides' open items are kept with their month.
    const auto openItemsKept = [&](int Periode) {
        return scalarText(QString("SELECT COUNT(*) FROM qoGLTutup WHERE Periode = %1 AND Nama IN ('%2', '%3')")
                              .arg(Periode)
                              .arg(qoAR::TRefSide::Customer().ClosingName, qoAP::TDBTRef::Supplier().ClosingName));
    };
    EXPECT_EQ(openItemsKept(2), "2");
    ASSERT_TRUE(unpost(December));
    EXPECT_EQ(openItemsKept(1), "2");
    EXPECT_EQ(openItemsKept(2), "0");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(marked(name, 1), "1");
        EXPECT_EQ(marked(name, 2), "0");
    }
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARSaldoAkhirCust WHERE Periode = 2"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBSaldoAkhir WHERE Periode = 2"), "0");
    exec("DELETE FROM qoGLPosting");
}

}  // namespace
