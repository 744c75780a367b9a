// The receipt and down-payment lists on the real server: the receipt's slip with its items
// and means, void giving every balance back, the posted and in-use refusals, a down payment
// typed into its window, and one in use opened for viewing only.
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMRef.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoEntryGrid.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTBPiutForm.h"
#include "receivables/qoARTDPCustForm.h"
#include "receivables/qoARTDPCustInputForm.h"
#include "receivables/qoARTRef.h"
#include "tests/receivables_settle/SettleData.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class SettleListTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;
    int receipt = 0;

    void SetUp() override
    {
        MakeSettleBook();
        for (const char* t : {"qoGLPosting", "qoSYLogTrans", "qoSYGlobalInfo"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        QString message;
        receipt = SaveReceipt(g, 1, {{"T", 1, Currency::fromUnits(1000)}},
                              {{"G", 1, Currency::fromUnits(600)}, {"D", 1, Currency::fromUnits(400)}}, message);
        ASSERT_GT(receipt, 0) << qPrintable(message);
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    template <class T>
    std::unique_ptr<T> openList(int Menu)
    {
        std::unique_ptr<T> list(CreateForm<T>(nullptr, &g, dev, Menu, QString()));
        showActive(list.get());
        return list;
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList balances()
    {
        qoAR::TDBTRef refs(nullptr, &g, true);
        TDBMRef means(nullptr, &g, 1, true, true, false);
        return {refs.GetSaldo("T", 1, QString(), 0).toSql(), means.GetSaldo("G", 1, QString(), -1).toSql(),
                means.GetSaldo("D", 1, QString(), -1).toSql()};
    }
    QStringList logs()
    {
        return rowTexts("SELECT CONCAT(JenisTrans, '|', Activity) FROM qoSYLogTrans ORDER BY IdLogTrans");
    }
};

// The slip shows the receipt, its items and (in a third dataset) its means; a look in the
// preview counts nothing.
TEST_F(SettleListTest, TheReceiptSlipShowsItemsAndMeans)
{
    auto list = openList<TFormqoARTBPiut>(322);
    QStringList texts;
    whenModal([&](QWidget*) {
        if (!list->frxReportSlip.pages().empty())
            texts = list->frxReportSlip.pages()[0].texts();
    });
    list->PrintRecord(1);
    for (const char* t : {"Bukti Pembayaran Piutang", ": BP/24/06/0001", ": 10 Juni 2024", ": Toko Satu", "PT Maju Jaya",
                          "No. Bukti", "Keterangan", "Jumlah", "INV-1", "1.000,00", "Total Pembayaran (IDR) :",
                          "Halaman 1 dari 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
    ASSERT_EQ(list->frxDBDatasetDetailBayar.rowCount(), 2);
    EXPECT_EQ(list->frxDBDatasetDetailBayar.value(0, "KdMRef").toString(), "G-1");
    EXPECT_EQ(list->frxDBDatasetDetailBayar.value(1, "KdMRef").toString(), "DPM-1");
    EXPECT_EQ(scalar("SELECT CountPrint FROM qoARTBPiut").toInt(), 0);
}

// Voiding the receipt from its list gives the invoice, the giro and the down payment their
// balances back at once and logs it; a receipt in a posted period is neither voided nor
// deleted.
TEST_F(SettleListTest, VoidFromTheListRestoresBalancesAndPostedIsRefused)
{
    EXPECT_EQ(balances(), (QStringList{"0", "400", "100"}));
    auto list = openList<TFormqoARTBPiut>(322);
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data Pembayaran Piutang No. 'BP/24/06/0001' akan dibatalkan ?"});
    EXPECT_EQ(scalar("SELECT Void FROM qoARTBPiut").toInt(), 1);
    EXPECT_EQ(balances(), (QStringList{"1000", "1000", "500"}));
    EXPECT_EQ(logs(), QStringList{"RBP|Void"});

    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-07-01', 1)");
    for (bool isVoid : {true, false}) {
        f.dialogs.clear();
        isVoid ? list->VoidRecord() : list->DeleteRecord();
        EXPECT_EQ(warnings(), QStringList{"Pembayaran piutang BP/24/06/0001 sudah diposting."});
    }
    EXPECT_EQ(scalar("SELECT Hapus FROM qoARTBPiut").toInt(), 0);
}

// A down payment a receipt used opens for viewing from Edit and is not deleted; once that
// receipt is void, the down payment may be voided but still not deleted.
TEST_F(SettleListTest, ADownPaymentInUseIsViewedOnlyAndNotDeleted)
{
    auto list = openList<TFormqoARTDPCust>(321);
    int mode = 0;
    whenModalIs<TFormqoARTDPCustInput>([&](TFormqoARTDPCustInput* w) { mode = w->Mode; });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);
    list->DeleteRecord();
    const QString used = "Penerimaan DP customer No. DPM-1 sudah pernah digunakan pada transaksi detail "
                         "pembayaran piutang customer";
    EXPECT_EQ(warnings(), QStringList{used});
    exec("UPDATE qoARTBPiut SET Void = 1");
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{used});
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('|'));
    EXPECT_EQ(scalar("SELECT Void FROM qoARTDPCust").toInt(), 1);
}

// A down payment typed into its window: two bank lines add up to its total; a negative
// amount is refused at the line, a zero one accepted; the total is the lines' sum.
TEST_F(SettleListTest, ADownPaymentTypedIntoItsWindow)
{
    exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (2, 'REK-2', 'PT Kita Dua', 1, 1)");
    auto list = openList<TFormqoARTDPCust>(321);
    bool saved = false;
    whenModalIs<TFormqoARTDPCustInput>([&](TFormqoARTDPCustInput* w) {
        w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 12), QTime()));
        // An inactive customer's money is recorded too.
        exec("UPDATE qoARMCust SET Aktif = 0 WHERE IdMCust = 1");
        ASSERT_TRUE(w->Customer->Take("C-1")) << qPrintable(warnings().join('|'));
        TypeLine(*w, {{"KdMRef", "REK-1"}, {"Jml", "-5"}});
        EXPECT_FALSE(w->ClientDataSet->Post());
        EXPECT_EQ(w->ClientDataSet->LastError(), "Jumlah harus lebih besar dari atau sama dengan 0.");
        w->DataSource->setData(w->DataSource->index(0, LineColumn(*w, "Jml")), "1000");
        TypeLine(*w, {{"KdMRef", "REK-2"}, {"Jml", "500"}});
        TypeLine(*w, {{"KdMRef", "KAS-1"}, {"Jml", "0"}});
        EXPECT_EQ(w->ClientDataSet->FieldByName("Keterangan").AsString(), "Kas Besar");
        w->ActionSave->trigger();
        saved = !w->isVisible();
        if (!saved)
            f.dialogs.answers.push_back(TqoDialogService::No);
    });
    list->ActionNew->trigger();
    ASSERT_TRUE(saved) << qPrintable(warnings().join('|'));
    EXPECT_EQ(rowTexts("SELECT CONCAT(BuktiTDPCust, '|', Total, '|', IdMCust) FROM qoARTDPCust WHERE IdTDPCust <> 1"),
              QStringList{"DPM/24/06/0001|1500.0000|1"});
    EXPECT_EQ(rowTexts("SELECT CONCAT(JenisMRef, IdMRef, ':', Jml) FROM qoARTDPCustD ORDER BY IdTDPCustD"),
              (QStringList{"B1:1000.0000", "B2:500.0000", "K1:0.0000"}));
    EXPECT_EQ(logs(), QStringList{"RDP|Create"});
}

}  // namespace
