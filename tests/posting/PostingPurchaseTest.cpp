// The posting of purchases, purchase returns and payables, in a supplier's currency: the rows
// of each kind, the exchange differences of payments and corrections, and a trading year
// whose ledger agrees at every month end with the supplier and customer positions, the stock
// summary and the cash and bank balances.
#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include "cashbank/qoKBAccount.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoRunFIFO.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "platform/ui/qoDialogService.h"
#include "platform/data/qoMemDataSet.h"
#include "posting/qoGLRunPosting.h"
#include "purchasing/qoAPTBeliInputForm.h"
#include "tests/posting/PostingTestSupport.h"
#include "tests/posting/TradingYear.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;
using namespace ombrit::test::trading;

namespace {

// The ledger balance of an account up to the end of a period.
Currency balance(int IdMPrk, int Periode)
{
    return sumOf(QString("SELECT COALESCE(SUM(Jml), 0) FROM qoGLLJurnalHrn WHERE IdMPrk = %1 AND Periode <= %2")
                     .arg(IdMPrk).arg(Periode));
}

// A document's rows: IdMPrk | IdTransD | OrderBy | Jml | Keterangan.
QStringList rowsOf(const char* Kind, const QString& Bukti)
{
    return rowTexts(QString("SELECT IdMPrk, IdTransD, OrderBy, Jml, Keterangan FROM qoGLLJurnalHrn WHERE "
                            "JenisTrans = '%1' AND BuktiTrans = '%2' AND OrderBy <> 9 ORDER BY OrderBy, IdTransD, IdMPrk")
                        .arg(QLatin1String(Kind), Bukti));
}

class PostingPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override { seed(); }
    void TearDown() override { clear(); }

    bool run(int Periode, int Month)
    {
        TRunPosting r(nullptr, &f.global());
        return r.Run(period(Periode, 2024, Month));
    }

    bool fifo(bool PurchaseCosts = false)
    {
        TRunFIFO r(nullptr, &f.global());
        return r.Run(QString(), false, PurchaseCosts, QDate(2024, 1, 1));
    }

    // A purchase of 10 January 2024 saved through the purchase window: the supplier (GT in USD
    // at the day's 15,000, SN in IDR), the rate typed over it when given, lines of item, quantity
    // and price, and the header discount typed as a percent or an amount; its number.
    struct Line {
        const char *item, *qty, *price;
    };
    QString purchase(const char* Supplier, const char* Kurs, const QList<Line>& Lines, bool Amount,
                     const char* Discount)
    {
        TMUser user;
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user);
        TTBeli r;
        r.TglTBeli = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
        std::unique_ptr<TFormqoAPTBeliInput> w(CreateForm<TFormqoAPTBeliInput>(nullptr, &f.global(), &user, 212, &r, 1));
        showActive(w.get());
        w->Supplier->Edit->setFocus();
        w->Supplier->Edit->setText(QString::fromLatin1(Supplier));
        w->EditKeterangan->setFocus();
        if (Kurs) {
            w->EditKurs->setFocus();
            w->EditKurs->SetCurrencyValue(C(Kurs));
            w->EditKeterangan->setFocus();
        }
        for (const Line& l : Lines) {
            TypeLine(*w, {{"KdMBrg", l.item}, {"Qty", l.qty}, {"HrgStn", l.price}});
            EXPECT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
        }
        TqoFloatEdit* editor = Amount ? w->EditDiscV : w->EditDiscP;
        editor->setFocus();
        editor->SetCurrencyValue(C(Discount));
        w->EditKeterangan->setFocus();
        w->ActionSave->trigger();
        EXPECT_FALSE(w->isVisible()) << qPrintable(messages());
        return r.BuktiTBeli;
    }

    // The purchases of period 1 whose rows are off by more than a cent before rounding, or whose
    // stock and cost rows are not their tax base at the rate.
    QStringList offPurchases()
    {
        return rowTexts(QString("SELECT m.BuktiTBeli FROM qoAPTBeli m WHERE ABS((SELECT SUM(Jml) FROM qoGLLJurnalHrn j "
                                "WHERE j.Periode = 1 AND j.JenisTrans = 'PBL' AND j.IdTrans = m.IdTBeli AND "
                                "j.OrderBy <> 9)) > 0.01 OR ROUND(m.DPP * m.Kurs, 2) <> (SELECT SUM(Jml) FROM "
                                "qoGLLJurnalHrn j WHERE j.Periode = 1 AND j.JenisTrans = 'PBL' AND j.IdTrans = "
                                "m.IdTBeli AND j.IdMPrk IN (%1, %2, %3)) ORDER BY m.BuktiTBeli")
                            .arg(Persediaan)
                            .arg(PersediaanKain)
                            .arg(BiayaKirim));
    }

    QString messages() const { return shownTexts(f.dialogs); }

    QString lastWarning() const
    {
        const QStringList w = f.dialogs.texts(TqoDialogService::Warning);
        return w.isEmpty() ? QString() : w.last();
    }

    GlobalFixture f;
};

TEST_F(PostingPurchaseTest, EveryKindGivesItsRowsInTheDocumentsCurrencyAndRate)
{
    month(1);
    month(2);
    // The cloth kept in a stock account of its own; a purchase of both stocked items and the
    // freight; a return of cloth that names no purchase.
    exec(QString("UPDATE qoINMBrg SET IdMPrkPersediaan = %1 WHERE IdMBrg = 3").arg(PersediaanKain));
    exec("INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, PPNV, Netto, IdMCurrency, Kurs) VALUES "
         "(99, 'BL-X', '2024-02-15', 2, 0, 310000, 1, 1)");
    exec("INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) VALUES "
         "(991, 99, 1, 1, 150000, 150000, 150000, 150000), (992, 99, 3, 1, 150000, 150000, 150000, 150000), "
         "(993, 99, 2, 1, 10000, 10000, 10000, 10000)");
    exec("INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdTBeli, IdMSup, PPNV, Netto, IdMCurrency, Kurs) "
         "VALUES (99, 'RB-X', '2024-02-16', 0, 2, 0, 150000, 1, 1)");
    exec("INSERT INTO qoAPTRBeliD (IdTRBeliD, IdTRBeli, IdMBrg, Qty, HrgStn, SubTotal) VALUES (991, 99, 3, 1, 150000, 150000)");
    ASSERT_TRUE(fifo()) << qPrintable(messages());
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    ASSERT_TRUE(run(2, 2)) << qPrintable(messages());
    const struct {
        const char* kind;
        const char* bukti;
        QStringList rows;
    } cases[] = {
        {"PBL", "BL-2-1",
         {"3|0|1|1520000.0000|Pembelian dari Global Trade", "23|0|2|76000.0000|Biaya Pembelian dari Global Trade",
          "9|0|13|-1596000.0000|Pembelian dari Global Trade"}},
        {"PBL", "BL-2-2",
         {"26|0|1|750000.0000|Pembelian dari Sinar", "8|0|2|75000.0000|PPN Masukan pembelian dari Sinar",
          "10|0|13|-825000.0000|Pembelian dari Sinar"}},
        {"PRB", "RB-2",
         {"10|0|1|165000.0000|Retur pembelian  Nota No. BL-2-2 kepada Sinar",
          "26|0|12|-150000.0000|Retur pembelian  Nota No. BL-2-2 kepada Sinar",
          "8|0|13|-15000.0000|PPN Masukan retur pembelian  Nota No. BL-2-2 kepada Sinar"}},
        // One stock row per stock account, the freight to its cost account, no VAT row.
        {"PBL", "BL-X",
         {"3|0|1|150000.0000|Pembelian dari Sinar", "26|0|1|150000.0000|Pembelian dari Sinar",
          "23|0|2|10000.0000|Biaya Pembelian dari Sinar", "10|0|13|-310000.0000|Pembelian dari Sinar"}},
        {"PRB", "RB-X",
         {"10|0|1|150000.0000|Retur pembelian kepada Sinar", "26|0|12|-150000.0000|Retur pembelian kepada Sinar"}},
        {"PDP", "DPK-2",
         {"4|0|1|760000.0000|Pembayaran DP kepada Global Trade",
          "2|211|12|-760000.0000|Pembayaran DP kepada Global Trade transfer dari 123-456 (BCA) "}},
        // The opening payable at 14,000 paid at 15,100 with the opening advance at 14,000.
        {"PBH", "BH-1-1",
         {"9|111|1|2800000.0000|Pembayaran hutang kepada Global Trade Nota No. SA-H-1 : saldo awal",
          "19|111|2|220000.0000|Selisih kurs  Nota No. SA-H-1",
          "4|111|13|-1400000.0000|Pembayaran hutang kepada Global Trade dengan Deposit No. SA-DP-1 : ",
          "2|112|13|-1510000.0000|Pembayaran hutang kepada Global Trade transfer dari 123-456 (BCA)  : ",
          "19|111|14|-110000.0000|Selisih kurs  Deposit No. SA-DP-1"}},
        // January's purchase at 15,100 paid at 15,200 with January's down payment at 15,100.
        {"PBH", "BH-2-1",
         {"9|211|1|1585500.0000|Pembayaran hutang kepada Global Trade Invoice No. BL-1-1 : ",
          "19|211|2|10500.0000|Selisih kurs  Invoice No. BL-1-1",
          "4|211|13|-755000.0000|Pembayaran hutang kepada Global Trade dengan Deposit No. DPK-1 : ",
          "2|212|13|-836000.0000|Pembayaran hutang kepada Global Trade transfer dari 123-456 (BCA)  : ",
          "19|211|14|-5000.0000|Selisih kurs  Deposit No. DPK-1"}},
        {"PBH", "BH-2-2",
         {"10|221|1|825000.0000|Pembayaran hutang kepada Sinar Invoice No. BL-2-2 : ",
          "10|222|11|-165000.0000|Pembayaran hutang kepada Sinar Retur No. RB-2 : ",
          "1|221|13|-660000.0000|Pembayaran hutang kepada Sinar tunai dari Kas Toko : "}},
        {"PKH", "KH-2",
         {"22|211|1|30200.0000|Koreksi hutang Global Trade Nota No. BL-1-1 : selisih harga",
          "9|0|12|-30400.0000|Koreksi hutang Global Trade",
          "19|211|13|200.0000|Selisih kurs  Nota No. BL-1-1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(c.kind, QLatin1String(c.bukti)), c.rows) << c.kind << ' ' << c.bukti;
    // The rows carry the document's currency and rate; every document balances without a
    // rounding row.
    EXPECT_EQ(rowTexts("SELECT DISTINCT JenisTrans, IdMCurrency, Kurs FROM qoGLLJurnalHrn WHERE Periode = 2 AND "
                       "JenisTrans LIKE 'P%' ORDER BY JenisTrans, IdMCurrency"),
              QStringList({"PBH|1|1.000000", "PBH|2|15200.000000", "PBL|1|1.000000", "PBL|2|15200.000000",
                           "PDP|2|15200.000000", "PKH|2|15200.000000", "PRB|1|1.000000"}));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn WHERE OrderBy = 9"), "0");
}

// Each settled line of a payment in another rate gives one difference row: its amount times
// the payment's rate less the document's; at the document's own rate none.
TEST_F(PostingPurchaseTest, APaymentAtAnotherRateGivesOneDifferenceRowPerSettledLine)
{
    month(1);
    month(2);
    // February's payment also settles two lines of January's purchase at another rate, and
    // one of February's own purchase at its own rate.
    exec("UPDATE qoAPTBHutDI SET Jml = 60 WHERE IdTBHutDI = 211");
    exec("INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
         "(213, 21, 'T', 11, 45, ''), (214, 21, 'T', 21, 30, '')");
    exec("UPDATE qoAPTBHutDB SET Jml = 85 WHERE IdTBHutDB = 212");
    exec("UPDATE qoAPTBHut SET Kurs = 15350 WHERE IdTBHut = 21");
    ASSERT_TRUE(fifo()) << qPrintable(messages());
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    ASSERT_TRUE(run(2, 2)) << qPrintable(messages());
    EXPECT_EQ(rowTexts("SELECT IdTransD, Jml FROM qoGLLJurnalHrn WHERE BuktiTrans = 'BH-2-1' AND IdMPrk = 19 "
                       "AND OrderBy IN (2, 12) ORDER BY IdTransD"),
              QStringList({QString("211|%1.0000").arg(60 * (15350 - 15100)),
                           QString("213|%1.0000").arg(45 * (15350 - 15100)),
                           QString("214|%1.0000").arg(30 * (15350 - 15200))}));
    // The document's rate equal to the payment's: no row.
    exec("UPDATE qoAPTBHut SET Kurs = 15200 WHERE IdTBHut = 21");
    ASSERT_TRUE(run(2, 2)) << qPrintable(messages());
    EXPECT_EQ(rowTexts("SELECT IdTransD, Jml FROM qoGLLJurnalHrn WHERE BuktiTrans = 'BH-2-1' AND IdMPrk = 19 "
                       "AND OrderBy IN (2, 12) ORDER BY IdTransD"),
              QStringList({QString("211|%1.0000").arg(60 * 100), QString("213|%1.0000").arg(45 * 100)}));
}

// A year posted month by month agrees at every month end with what the documents say: each
// supplier's payable and down payments (in the default currency), the customer's
// receivable and down payments, the stock summary's closing value after the cost run, and
// the cash and bank balances.
TEST_F(PostingPurchaseTest, EveryMonthEndOfAYearAgreesWithTheSubledgers)
{
    for (int m = 1; m <= 12; ++m)
        month(m);
    ASSERT_TRUE(fifo()) << qPrintable(messages());
    TDBMBrg items(nullptr, &f.global(), 0);
    for (int m = 1; m <= 12; ++m) {
        ASSERT_TRUE(run(m, m)) << m << ": " << qPrintable(messages());
        const QDate end = QDate(2024, m, 1).addMonths(1).addDays(-1);
        QString sql;
        TDBMSup::BuildPosisiSql(-1, end, sql);
        const QStringList suppliers =
            rowTexts(QString("SELECT IdMSup, JmlHutDef, JmlDPDef FROM (%1) P ORDER BY IdMSup").arg(sql));
        ASSERT_EQ(suppliers.size(), 2) << m;
        const struct {
            int hutang, dp;
        } accounts[] = {{Hutang1, DPSup1}, {Hutang2, DPSup2}};
        for (int s = 0; s < 2; ++s) {
            const QStringList p = suppliers.at(s).split(u'|');
            EXPECT_EQ(-balance(accounts[s].hutang, m), Currency::fromString(p.at(1))) << m << " supplier " << s + 1;
            EXPECT_EQ(balance(accounts[s].dp, m), Currency::fromString(p.at(2))) << m << " supplier " << s + 1;
        }
        TDBMCust::BuildPosisiSql(-1, end, sql);
        const QStringList customer = rowTexts(QString("SELECT JmlPiut, JmlDP FROM (%1) P").arg(sql)).value(0).split(u'|');
        ASSERT_EQ(customer.size(), 2) << m;
        EXPECT_EQ(balance(Piutang1, m), Currency::fromString(customer.at(0))) << m;
        EXPECT_EQ(-balance(DPCust1, m), Currency::fromString(customer.at(1))) << m;
        ASSERT_TRUE(items.BuildRekapStockSql(false, QDate(2024, 1, 1), end, sql)) << m;
        EXPECT_EQ(balance(Persediaan, m),
                  sumOf(QString("SELECT SUM(R.TotalSaldoAkhir) FROM (%1) R JOIN qoINMBrg MBrg ON "
                                "(MBrg.IdMBrg = R.IdMBrg) WHERE MBrg.HasStock = 1").arg(sql)))
            << m;
        EXPECT_EQ(balance(Kas, m), sumOf(QString("SELECT Jml FROM (%1) P").arg(AccountPosisiSql('K', 1, end)))) << m;
        EXPECT_EQ(balance(BCA, m), sumOf(QString("SELECT Jml FROM (%1) P").arg(AccountPosisiSql('B', 1, end)))) << m;
    }
    // What the figures come to by hand at the year's end: 2 USD corrected in each month from
    // February, at that month's rate; 50 USD of December's down payment; 24 machines and 24
    // rolls more than at the start.
    Currency corrections;
    for (int m = 2; m <= 12; ++m)
        corrections += Currency::fromUnits(2 * rate(m));
    EXPECT_EQ(-balance(Hutang1, 12), Currency::fromUnits(105 * rate(12)) + corrections);
    EXPECT_EQ(balance(DPSup1, 12), Currency::fromUnits(50 * rate(12)));
    EXPECT_EQ(balance(Hutang2, 12), Currency());
    EXPECT_EQ(scalarText("SELECT SUM(Qty) FROM qoINLFIFO WHERE IdMBrg = 1"), "34");
}

// A purchase or return without a line to post from (older data) stops the run and is named;
// an account that does not resolve stops it too; nothing of the period is written.
TEST_F(PostingPurchaseTest, ADocumentThatCannotBePostedStopsTheRun)
{
    month(1);
    ASSERT_TRUE(fifo()) << qPrintable(messages());
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    const QStringList ledger = ledgerOf(1);
    const struct {
        const char* reason;
        const char* fault;
        const char* repair;
        const char* named;
    } cases[] = {
        {"a purchase whose lines are all empty", "UPDATE qoAPTBeliD SET Qty = 0, SubTotal = 0, HPP = 0, HPPTotal = 0 "
                                                 "WHERE IdTBeli = 12",
         "UPDATE qoAPTBeliD SET Qty = 5, SubTotal = 750000, HPP = 150000, HPPTotal = 750000 WHERE IdTBeli = 12",
         "baris barangnya kosong semua (dokumen lama?); perbaiki atau hapus dokumennya. Posting dibatalkan.\nPBL BL-1-2"},
        {"a purchase without lines",
         "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, Netto, IdMCurrency, Kurs) VALUES "
         "(99, 'BL-LAMA', '2024-01-30', 2, 500000, 1, 1)",
         "DELETE FROM qoAPTBeli WHERE IdTBeli = 99", "\nPBL BL-LAMA"},
        {"a return whose lines are all empty", "UPDATE qoAPTRBeliD SET Qty = 0, SubTotal = 0, HPP = 0 WHERE IdTRBeli = 11",
         "UPDATE qoAPTRBeliD SET Qty = 1, SubTotal = 150000, HPP = 150000 WHERE IdTRBeli = 11", "\nPRB RB-1"},
        {"a return the cost run has not reached", "UPDATE qoAPTRBeliD SET HPPTotal = 0 WHERE IdTRBeli = 11",
         "UPDATE qoAPTRBeliD SET HPPTotal = HPP * Qty WHERE IdTRBeli = 11",
         "harga pokok barang yang diretur belum dihitung; jalankan perhitungan HPP FIFO dahulu. Posting "
         "dibatalkan.\nPRB RB-1"},
        {"a supplier without a payable account", "UPDATE qoAPMSup SET IdMPrkHut = 0 WHERE IdMSup = 2",
         "UPDATE qoAPMSup SET IdMPrkHut = 10 WHERE IdMSup = 2",
         "PBH BH-1-2: akun hutang supplier belum diisi"},
        {"a service without a cost account", "UPDATE qoINMBrg SET IdMPrkBiaya = 0 WHERE IdMBrg = 2",
         "UPDATE qoINMBrg SET IdMPrkBiaya = 23 WHERE IdMBrg = 2", "PBL BL-1-1: akun biaya barang belum diisi"},
        {"the exchange-difference setting unset", "UPDATE qoSYSettingInfo SET Value = 0 WHERE Item = 'IdMPrkSelisihKurs'",
         "UPDATE qoSYSettingInfo SET Value = 19 WHERE Item = 'IdMPrkSelisihKurs'",
         "PBH BH-1-1: setting akun Selisih Kurs belum diisi"},
    };
    for (const auto& c : cases) {
        exec(QString::fromLatin1(c.fault));
        f.dialogs.clear();
        EXPECT_FALSE(run(1, 1)) << c.reason;
        EXPECT_TRUE(lastWarning().contains(QString::fromLatin1(c.named))) << c.reason << ": " << qPrintable(messages());
        EXPECT_EQ(ledgerOf(1), ledger) << c.reason;
        exec(QString::fromLatin1(c.repair));
    }
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    EXPECT_EQ(ledgerOf(1), ledger);
}

// A return puts its price against the cost its units leave at: whatever they differ by is
// rounded. Any other document off by more than the tolerance still stops the run.
TEST_F(PostingPurchaseTest, AReturnPricedAwayFromItsCostIsRoundedOtherDocumentsStop)
{
    month(1);
    ASSERT_TRUE(fifo()) << qPrintable(messages());
    exec("UPDATE qoAPTRBeli SET Netto = Netto + 20000 WHERE IdTRBeli = 11");
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    EXPECT_EQ(rowTexts("SELECT JenisTrans, BuktiTrans, IdMPrk, Jml FROM qoGLLJurnalHrn WHERE Periode = 1 AND "
                       "OrderBy = 9 ORDER BY JenisTrans, IdTrans"),
              QStringList{QString("PRB|RB-1|%1|-20000.0000").arg(Pembulatan)});
    exec("UPDATE qoAPTBeli SET Netto = Netto + 20000 WHERE IdTBeli = 12");
    f.dialogs.clear();
    EXPECT_FALSE(run(1, 1));
    EXPECT_TRUE(lastWarning().contains("tidak seimbang")) << qPrintable(messages());
    EXPECT_TRUE(lastWarning().contains("PBL BL-1-2: selisih")) << qPrintable(messages());
}

// Purchases with a header discount over several lines, saved through the purchase window in
// either currency with the discount typed as a percent or as an amount: the month posts, each
// purchase balanced to the cent with its stock and costs at its tax base at the rate.
TEST_F(PostingPurchaseTest, PurchasesWithAHeaderDiscountOverSeveralLinesPostBalanced)
{
    exec("UPDATE qoAPMSup SET IdMCurrencyDefault = 2 WHERE IdMSup = 1");
    exec("UPDATE qoAPMSup SET IdMCurrencyDefault = 1 WHERE IdMSup = 2");
    exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES (2, '2024-01-01', 1, 15000)");
    exec(QString("UPDATE qoINMBrg SET IdMPrkPersediaan = %1 WHERE IdMBrg = 3").arg(PersediaanKain));
    const struct {
        const char* why;
        const char* supplier;
        const char* kurs;
        QList<Line> lines;
        bool amount;
        const char* discount;
    } cases[] = {
        {"USD at 15,000 less 5 %: each line's own share made 9.56 of 9.57, 150 rupiah", "GT", nullptr,
         {{"IMP", "1", "123.45"}, {"LOK", "1", "67.89"}}, false, "5"},
        {"IDR less 10 % over four lines each ending in 5: 0.02", "SN", nullptr,
         {{"IMP", "1", "100.05"}, {"LOK", "1", "200.05"}, {"IMP", "1", "300.05"}, {"ONG", "1", "400.05"}}, false,
         "10"},
        {"IDR less 10,000 typed on 3,635,000: spread as its rounded 0.28 % it missed by 178", "SN", nullptr,
         {{"IMP", "1", "1000000"}, {"LOK", "1", "2635000"}}, true, "10000"},
        {"USD at 15,000.50 less 7.77 typed over three lines and a service", "GT", "15000.5",
         {{"IMP", "3", "11.11"}, {"LOK", "1", "66.67"}, {"ONG", "2", "5.55"}}, true, "7.77"},
        {"IDR less 33.33 % of awkward amounts", "SN", nullptr,
         {{"IMP", "7", "1428.57"}, {"LOK", "3", "333.33"}, {"ONG", "1", "0.01"}}, false, "33.33"},
        {"the same purchase without a discount", "GT", nullptr, {{"IMP", "1", "123.45"}, {"LOK", "1", "67.89"}},
         false, "0"},
    };
    QStringList saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        saved << purchase(c.supplier, c.kurs, c.lines, c.amount, c.discount);
    }
    ASSERT_EQ(scalarText("SELECT COUNT(*) FROM qoAPTBeli WHERE DiscV <> 0"), "5");
    ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
    EXPECT_EQ(offPurchases(), QStringList());
    EXPECT_EQ(rowTexts("SELECT COUNT(DISTINCT IdTrans) FROM qoGLLJurnalHrn WHERE Periode = 1 AND JenisTrans = 'PBL'"),
              QStringList{QString::number(saved.size())});
}

// A purchase that is still out of balance is named with what puts it out and what to do: costs
// written under the old rule (each line its own rounded share) or none, and a header that no
// longer agrees with its lines. The cost run puts the costs right, after which the month posts.
TEST_F(PostingPurchaseTest, AnUnbalancedPurchaseIsNamedWithItsCause)
{
    exec("UPDATE qoAPMSup SET IdMCurrencyDefault = 2 WHERE IdMSup = 1");
    exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES (2, '2024-01-01', 1, 15000)");
    const QString bukti = purchase("GT", nullptr, {{"IMP", "1", "123.45"}, {"LOK", "1", "67.89"}}, false, "5");
    const QString rerun =
        QStringLiteral("; jalankan Repair HPP FIFO dengan Update HPP Pembelian mulai tanggal dokumennya");
    const struct {
        const char* why;
        const char* fault;
        QString cause;
        std::function<bool()> repair;
    } cases[] = {
        {"costs of each line's own rounded share of the discount, 150 short",
         "UPDATE qoAPTBeliD SET HPPTotal = IF(SubTotal = 123.45, 1759200, 967500)",
         "harga pokok barisnya tidak sama dengan DPP x kurs" + rerun, [&] { return fifo(true); }},
        {"no costs", "UPDATE qoAPTBeliD SET HPP = 0, HPPTotal = 0", "harga pokok barisnya belum dihitung" + rerun,
         [&] { return fifo(true); }},
        {"a header off its lines", "UPDATE qoAPTBeli SET Netto = Netto + 1",
         "jumlah barisnya dikurangi diskon tidak sama dengan Netto dikurangi PPN; periksa dan perbaiki dokumennya",
         [&] { return exec("UPDATE qoAPTBeli SET Netto = Netto - 1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(exec(QString::fromLatin1(c.fault)));
        f.dialogs.clear();
        EXPECT_FALSE(run(1, 1));
        EXPECT_TRUE(lastWarning().contains(QStringLiteral("\nPBL ") + bukti + QStringLiteral(": selisih ")))
            << qPrintable(messages());
        EXPECT_TRUE(lastWarning().endsWith(c.cause)) << qPrintable(messages());
        EXPECT_FALSE(lastWarning().contains("akun salah")) << qPrintable(messages());
        ASSERT_TRUE(c.repair()) << qPrintable(messages());
        ASSERT_TRUE(run(1, 1)) << qPrintable(messages());
        EXPECT_EQ(offPurchases(), QStringList());
    }
}

}  // namespace
