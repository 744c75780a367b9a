// The payment and supplier down-payment windows offscreen, as a clerk types them: amounts
// proposed from balances, the equal-totals rule, a line past its balance refused, the
// supplier change question with the former supplier kept on No, another currency's rate and
// a giro weighed at it; the lists' slips (PDFs into OMBRIT_REPORT_OUT, with a picture of the
// payment window at 1366x768, when set).
#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMRef.h"
#include "forms/qoBrowseForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPSupplierRate.h"
#include "payables/qoAPTBHutForm.h"
#include "payables/qoAPTBHutInputForm.h"
#include "payables/qoAPTDPSupForm.h"
#include "payables/qoAPTDPSupInputForm.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/report/ReportPdfExport.h"
#include "receivables/qoARSettleLines.h"
#include "tests/payables_settle/PayData.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class PaymentWindowTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TMUser user;
    TTBHut record;
    std::unique_ptr<TFormqoAPTBHutInput> w;
    QTemporaryDir outFallback;

    void SetUp() override
    {
        MakePayBook();
        for (const char* t : {"qoGLPosting", "qoSYLogTrans", "qoSYGlobalInfo"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')");
        ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
        f.dialogs.clear();
    }
    QString outDir() const { return qEnvironmentVariable("OMBRIT_REPORT_OUT", outFallback.path()); }

    void open(int Mode)
    {
        w.reset(CreateForm<TFormqoAPTBHutInput>(nullptr, &f.global(), &user, 222, &record, Mode));
        w->show();
        if (Mode == 1)
            w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    }
    void typeMeans(std::initializer_list<std::pair<const char*, const char*>> Cells)
    {
        TqoMemDataSet* ds = w->ClientDataSetBayar;
        w->DBGridBayar->setFocus();
        if (ds->state() != TqoMemDataSet::dsBrowse && !ds->Post())
            return;
        ds->Append();
        for (const auto& [field, value] : Cells) {
            int column = 0;
            while (w->DataSourceBayar->Columns()[column].FieldName != QLatin1String(field))
                ++column;
            w->DataSourceBayar->setData(w->DataSourceBayar->index(ds->CurrentRow(), column), QString::fromUtf8(value));
        }
    }
    static QString money(TqoMemDataSet* Ds, int Row, const char* Field)
    {
        return TqoDocLines::MoneyAt(*Ds, Row, Ds->FieldIndex(QLatin1String(Field))).toSql();
    }
    bool save()
    {
        w->ActionSave->trigger();
        return !w->isVisible();
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
};

// A payment of nothing is refused; a purchase proposes its balance; a line past it is refused
// with the balance; unequal sides are refused with the rule's text; equal ones save under the
// month's first number.
TEST_F(PaymentWindowTest, ProposedAmountsTheBalanceAndTheEqualTotalsRule)
{
    open(1);
    ASSERT_TRUE(w->Supplier->Take("S-1"));
    EXPECT_EQ(w->Rate->LabelKdMCurrency->text(), "IDR");
    EXPECT_TRUE(w->Rate->EditKurs->isReadOnly()) << "the default currency's rate is 1";
    EXPECT_FALSE(save()) << "a payment of nothing";
    EXPECT_EQ(warnings(), QStringList{"Field Detail Nota dan Pembayaran harus diisi."});
    f.dialogs.clear();
    TypeLine(*w, {{"BuktiTRef", "pb-1"}});
    EXPECT_EQ(money(w->ClientDataSet, 0, "Jml"), "1000");
    TypeCells(*w, {{"Jml", "1200"}});
    EXPECT_FALSE(w->ClientDataSet->Post());
    EXPECT_EQ(w->ClientDataSet->LastError(), "Saldo hutang saat ini 1.000. Jumlah bayar melebihi saldo hutang.");
    TypeCells(*w, {{"Jml", "1000"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    typeMeans({{"KdMRef", "KAS-1"}, {"Jml", "900"}});
    ASSERT_TRUE(w->ClientDataSetBayar->Post());
    EXPECT_EQ(w->LabelSelisihCaption->text(), "Kurang Bayar :");
    EXPECT_EQ(w->LabelSelisih->text(), "100,00");
    EXPECT_FALSE(save());
    EXPECT_EQ(warnings(), QStringList{"Jumlah pembayaran harus sama dengan total nota yang dibayar."});
    w->DataSourceBayar->setData(w->DataSourceBayar->index(0, 2), "1000");
    f.dialogs.clear();
    ASSERT_TRUE(save()) << qPrintable(warnings().join('|'));
    EXPECT_EQ(record.BuktiTBHut, "BH/24/06/0001");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(TotalNota, '/', TotalBayar, '/', IdMSup, '/', Kurs) FROM "
                                        "qoAPTBHut WHERE IdTBHut = %1")
                             .arg(record.IdTBHut)),
              "1000.0000/1000.0000/1/1.000000");
}

// F4 on "No. Bukti" lists the supplier's open items; the one picked with Enter, and picked
// again, becomes one line with its balance proposed.
TEST_F(PaymentWindowTest, F4PicksAnOpenItemIntoALine)
{
    open(1);
    ASSERT_TRUE(w->Supplier->Take("S-1"));
    QStringList offered;
    whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
        for (int row = 0; row < b->DataSource->rowCount(); ++row) {
            offered << b->DataSource->Value(row, QStringLiteral("BuktiTRef")).toString();
            if (offered.last() == QLatin1String("PB-1"))
                b->DBGrid->setCurrentIndex(b->DataSource->index(row, 0));
        }
        b->ActionOnEnter->trigger();
        b->ActionOnEnter->trigger();
    });
    w->DBGrid->setFocus();
    w->DBGrid->setCurrentIndex(w->DataSource->index(0, LineColumn(*w, "BuktiTRef")));
    press(w.get(), Qt::Key_F4);
    EXPECT_TRUE(offered.contains("PB-1")) << qPrintable(offered.join(','));
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1) << qPrintable(warnings().join('|'));
    EXPECT_EQ(w->ClientDataSet->Value(0, w->ClientDataSet->FieldIndex("BuktiTRef")).toString(), "PB-1");
    EXPECT_EQ(money(w->ClientDataSet, 0, "Jml"), "1000");
}

// Another supplier while lines stand asks once; No keeps the former supplier, its code in the
// field too, and its lines; Yes empties both grids and brings the new supplier's currency and
// rate of the payment's date. A dollar payment offers the giro's rupiah at the payment's rate,
// and weighs it so.
TEST_F(PaymentWindowTest, SupplierChangeAndAnotherCurrency)
{
    open(1);
    ASSERT_TRUE(w->Supplier->Take("S-1"));
    TypeLine(*w, {{"BuktiTRef", "PB-1"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    f.dialogs.answers = {TqoDialogService::No};
    EXPECT_FALSE(w->Supplier->Take("S-2"));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList{TFormqoSettleInput::ClearQuestion});
    EXPECT_EQ(w->Supplier->Edit->text(), "S-1");
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    ASSERT_TRUE(w->Supplier->Take("S-2"));
    EXPECT_TRUE(w->ClientDataSet->IsEmpty());
    EXPECT_EQ(w->Rate->LabelKdMCurrency->text(), "USD");
    EXPECT_EQ(w->Rate->EditKurs->Value(), 15000);
    EXPECT_FALSE(w->Rate->EditKurs->isReadOnly());

    TypeLine(*w, {{"BuktiTRef", "PB-2"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    EXPECT_EQ(w->ClientDataSet->Value(0, w->ClientDataSet->FieldIndex("KursTRef")).toDouble(), 15000);
    typeMeans({{"KdMRef", "GK-1"}});
    EXPECT_EQ(money(w->ClientDataSetBayar, 0, "Jml"), "1000") << "15,000,000 at 15,000";
    w->DataSourceBayar->setData(w->DataSourceBayar->index(0, 2), "1001");
    EXPECT_FALSE(w->ClientDataSetBayar->Post());
    EXPECT_EQ(w->ClientDataSetBayar->LastError(), "Saldo saat ini 1.000. Jumlah melebihi saldo.");
    w->DataSourceBayar->setData(w->DataSourceBayar->index(0, 2), "1000");
    ASSERT_TRUE(w->ClientDataSetBayar->Post());
    EXPECT_EQ(w->Rate->LabelTotalDefault->text(), "15.000.000,00");

    // A rate of 0 is refused.
    w->Rate->EditKurs->SetValue(0);
    f.dialogs.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(warnings(), QStringList{"Kurs harus lebih besar dari 0."});
    w->Rate->EditKurs->SetValue(15000);
    w->resize(1366, 768);
    w->grab().save(QDir(outDir()).filePath("PembayaranHutang.png"));
    f.dialogs.clear();
    ASSERT_TRUE(save()) << qPrintable(warnings().join('|'));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT(Kurs, '/', KursTRef) FROM qoAPTBHutDI WHERE IdTBHut = %1")
                           .arg(record.IdTBHut)),
              QStringList{"15000.000000/15000.000000"});
}

// The payment's slip and the down payment's, each with its lines, written as PDFs.
TEST_F(PaymentWindowTest, TheSlipsShowTheirLines)
{
    QString message;
    ASSERT_GT(SavePayment(f.global(), 1, 1, {{"T", 1, Currency::fromUnits(1000)}, {"R", 1, Currency::fromUnits(-300)}},
                          {{"K", 1, Currency::fromUnits(200)}, {"D", 1, Currency::fromUnits(500)}}, message),
              0)
        << qPrintable(message);
    exec("INSERT INTO qoAPTDPSupD (IdTDPSup, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 1, 200), (1, 'B', 1, 300)");
    struct Slip {
        const char* name;
        std::function<TFormqoARSettleList*()> make;
        QStringList texts;
    } slips[] = {
        {"SlipTBHut",
         [&] { return CreateForm<TFormqoAPTBHut>(nullptr, &f.global(), user, 222, QString()); },
         {"Bukti Pembayaran Hutang", ": BH/24/06/0001", ": PT Satu", "PB-1", "RB-1", "1.000,00", "-300,00",
          "Total Pembayaran (IDR) :", "700,00"}},
        {"SlipTDPSup",
         [&] { return CreateForm<TFormqoAPTDPSup>(nullptr, &f.global(), user, 221, QString()); },
         {"Bukti Pembayaran DP Supplier", ": DPK-1", "PT Satu (S-1)", "Kas Besar", "Bank BCA a.n PT Kita", "1",
          "2", "Total (IDR) :", "500,00"}},
    };
    for (const Slip& s : slips) {
        std::unique_ptr<TFormqoARSettleList> list(s.make());
        showActive(list.get());
        std::vector<ReportPage> pages;
        whenModal([&](QWidget*) { pages = list->frxReportSlip.pages(); });
        list->PrintRecord(1);
        ASSERT_FALSE(pages.empty()) << s.name;
        QStringList texts;
        for (const ReportPage& p : pages)
            texts << p.texts();
        for (const QString& t : s.texts)
            EXPECT_TRUE(texts.contains(t)) << s.name << ": " << qPrintable(t) << "\n" << qPrintable(texts.join(" | "));
        QString error;
        EXPECT_TRUE(ReportPdfExport::writePages(pages, QDir(outDir()).filePath(QLatin1String(s.name) + ".pdf"), &error))
            << qPrintable(error);
    }
    EXPECT_EQ(scalar("SELECT CountPrint FROM qoAPTBHut").toInt(), 0) << "a preview counts nothing";
}

// A down payment of a dollar supplier: the rate of the day comes with the supplier, the
// lines make the total, and a down payment of nothing is refused.
TEST_F(PaymentWindowTest, ADownPaymentInAnotherCurrency)
{
    TTDPSup dp;
    std::unique_ptr<TFormqoAPTDPSupInput> d(
        CreateForm<TFormqoAPTDPSupInput>(nullptr, &f.global(), &user, 221, &dp, 1));
    d->show();
    d->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    ASSERT_TRUE(d->Supplier->Take("S-2"));
    EXPECT_EQ(d->Rate->EditKurs->Value(), 15000);
    d->ActionSave->trigger();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{"Field Detail harus diisi."});
    TypeLine(*d, {{"KdMRef", "KAS-1"}, {"Jml", "100"}});
    ASSERT_TRUE(d->ClientDataSet->Post());
    f.dialogs.clear();
    d->ActionSave->trigger();
    ASSERT_FALSE(d->isVisible()) << qPrintable(f.dialogs.texts(TqoDialogService::Warning).join('|'));
    EXPECT_EQ(dp.BuktiTDPSup, "DPK/24/06/0001");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(Total, '/', IdMCurrency, '/', Kurs) FROM qoAPTDPSup WHERE "
                                        "IdTDPSup = %1")
                             .arg(dp.IdTDPSup)),
              "100.0000/2/15000.000000");
    // Offered to payments with what is left of it; void, it is offered no more.
    TDBMRef means(nullptr, &f.global(), 0, true, true, false);
    TMRef m;
    EXPECT_EQ(means.GetById("D", dp.IdTDPSup, "PBH", 0, "IsAvailable = 1 AND IdMSup = 2", m), TqoFind::Found);
    EXPECT_EQ(m.Saldo, Currency::fromUnits(100));
    exec(QStringLiteral("UPDATE qoAPTDPSup SET Void = 1 WHERE IdTDPSup = %1").arg(dp.IdTDPSup));
    EXPECT_EQ(means.GetById("D", dp.IdTDPSup, "PBH", 0, QString(), m), TqoFind::NotFound);
}

// A purchase numbered as its supplier's invoice stands whole in the "No. Bukti" column, as
// a clerk checks it against the paper, where the column's design width cut it.
TEST_F(PaymentWindowTest, ALongNumberStandsWholeInItsColumn)
{
    const QString bukti = QStringLiteral("2026/SUP-INV/VIII/0001");
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoAPTBeli SET BuktiTBeli = '%1' WHERE BuktiTBeli = 'PB-1'").arg(bukti)));
    open(1);
    ASSERT_TRUE(w->Supplier->Take("S-1"));
    TypeLine(*w, {{"BuktiTRef", "2026/sup-inv/viii/0001"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    const int c = LineColumn(*w, "BuktiTRef");
    ASSERT_EQ(w->DataSource->index(0, c).data().toString(), bukti);
    const int margins = 2 * (w->DBGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->DBGrid) + 1);
    EXPECT_GE(w->DBGrid->columnWidth(c), w->DBGrid->fontMetrics().horizontalAdvance(bukti) + margins);
    if (qEnvironmentVariableIsSet("OMBRIT_REPORT_OUT"))  // a picture to look at, when asked
        w->grab().save(QDir(outDir()).filePath("PembayaranHutang-NoBukti.png"));
}

}  // namespace
