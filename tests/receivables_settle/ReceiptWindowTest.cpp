// The receipt-of-payment entry window offscreen, as a clerk types it: items and means proposed
// from their balances, the totals and their difference, the equal-totals rule, an item taken
// past its balance refused as the line is posted, and the customer change question.
#include <QLabel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoEntryGrid.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTBPiutInputForm.h"
#include "tests/receivables_settle/SettleData.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SessionNode.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class ReceiptWindowTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TMUser user;
    TTBPiut record;
    std::unique_ptr<TFormqoARTBPiutInput> w;

    void SetUp() override
    {
        MakeSettleBook();
        exec("DELETE FROM qoGLPosting");
        ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
        f.dialogs.clear();
    }

    void open(int Mode)
    {
        w.reset(CreateForm<TFormqoARTBPiutInput>(nullptr, &f.global(), &user, 322, &record, Mode));
        w->show();
        if (Mode == 1)
            w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    }
    // One more line of means, cell by cell.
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
    QString cell(TqoMemDataSet* Ds, int Row, const char* Field)
    {
        return Ds->Value(Row, Ds->FieldIndex(QLatin1String(Field))).toString();
    }
    QString money(TqoMemDataSet* Ds, int Row, const char* Field)
    {
        return TqoDocLines::MoneyAt(*Ds, Row, Ds->FieldIndex(QLatin1String(Field))).toSql();
    }
    bool save()
    {
        w->ActionSave->trigger();
        return !w->isVisible();
    }
};

// Items and means come with their balances as amounts; the labels follow every line; unequal
// sides are refused with the rule's text; equal ones save, and the balances show it. Opened
// again, the return's line shows the return's amount as stored.
TEST_F(ReceiptWindowTest, ProposedAmountsTotalsAndTheEqualTotalsRule)
{
    open(1);
    ASSERT_TRUE(w->Customer->Take("C-1")) << qPrintable(f.dialogs.shown.isEmpty() ? QString() : f.dialogs.shown.last().text);
    TypeLine(*w, {{"BuktiTRef", "inv-1"}});
    TypeLine(*w, {{"BuktiTRef", "RJ-1"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    EXPECT_EQ(money(w->ClientDataSet, 0, "Jml"), "1000");
    EXPECT_EQ(cell(w->ClientDataSet, 0, "BuktiTRef"), "INV-1");
    EXPECT_EQ(money(w->ClientDataSet, 1, "Jml"), "-200");
    EXPECT_EQ(money(w->ClientDataSet, 1, "NominalTRef"), "-200");
    typeMeans({{"KdMRef", "KAS-1"}, {"Jml", "300"}});
    ASSERT_TRUE(w->ClientDataSetBayar->Post());
    EXPECT_EQ(w->LabelTotal->text(), "800,00");
    EXPECT_EQ(w->LabelTotalBayar->text(), "300,00");
    EXPECT_EQ(w->LabelSelisihCaption->text(), "Kurang Bayar :");
    EXPECT_EQ(w->LabelSelisih->text(), "500,00");
    EXPECT_FALSE(save());
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Jumlah pembayaran harus sama dengan total nota yang dibayar."});

    // The giro proposes what is left of it, 1,000: more than is owed.
    typeMeans({{"KdMRef", "G-1"}});
    EXPECT_EQ(money(w->ClientDataSetBayar, 1, "Jml"), "1000");
    ASSERT_TRUE(w->ClientDataSetBayar->Post());
    EXPECT_EQ(w->LabelSelisihCaption->text(), "Lebih Bayar :");
    EXPECT_EQ(w->LabelSelisih->text(), "500,00");
    w->DataSourceBayar->setData(w->DataSourceBayar->index(1, 2), "500");
    f.dialogs.clear();
    ASSERT_TRUE(save()) << qPrintable(f.dialogs.texts(TqoDialogService::Warning).join('|'));
    EXPECT_EQ(record.BuktiTBPiut, "BP/24/06/0001");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(TotalNota, '/', TotalBayar, '/', IdMCust) FROM qoARTBPiut "
                                        "WHERE IdTBPiut = %1")
                             .arg(record.IdTBPiut)),
              "800.0000/800.0000/1");

    open(2);
    EXPECT_EQ(w->Customer->Edit->text(), "C-1");
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 2);
    EXPECT_EQ(money(w->ClientDataSet, 1, "NominalTRef"), "200");
    EXPECT_EQ(cell(w->ClientDataSetBayar, 1, "KdMRef"), "G-1");
    EXPECT_EQ(w->LabelSelisih->text(), "0,00");
    // Saved again as it stands: its own lines are left out of the balances it is weighed
    // against, so the invoice it paid in full still takes them.
    f.dialogs.clear();
    ASSERT_TRUE(save()) << qPrintable(f.dialogs.texts(TqoDialogService::Warning).join('|'));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(CountEdit, '/', (SELECT COUNT(*) FROM qoARTBPiutDI WHERE "
                                        "IdTBPiut = %1)) FROM qoARTBPiut WHERE IdTBPiut = %1")
                             .arg(record.IdTBPiut)),
              "1/2");
}

// Means whose sum passes what money holds: the label says so and the save is refused naming
// the total, before any statement; nothing is stored and the lines stay.
TEST_F(ReceiptWindowTest, ATotalPastTheRangeRefusesTheSaveNamingIt)
{
    open(1);
    ASSERT_TRUE(w->Customer->Take("C-1"));
    typeMeans({{"KdMRef", "KAS-1"}, {"Jml", "500.000.000.000.000"}});
    typeMeans({{"KdMRef", "KAS-1"}, {"Jml", "500.000.000.000.000"}});
    ASSERT_TRUE(w->ClientDataSetBayar->Post()) << qPrintable(w->ClientDataSetBayar->LastError());
    EXPECT_EQ(w->LabelTotalBayar->text(), "melebihi batas");
    const int stored = scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt();
    f.dialogs.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{Currency::RangeText("Total Bayar")});
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('|'));
    EXPECT_EQ(w->ClientDataSetBayar->RecordCount(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt(), stored);
}

// An item or a giro taken past its balance, also by two lines together, is refused when the
// line is posted; the refused line stays for the clerk to mend.
TEST_F(ReceiptWindowTest, MoreThanTheBalanceIsRefusedAtTheLine)
{
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, const char*>> items;  // number, amount
        std::vector<std::pair<const char*, const char*>> means;
        const char* warning;
    } cases[] = {
        {"one line above the invoice", {{"INV-1", "1200"}}, {}, "Saldo piutang saat ini 1.000. Jumlah bayar melebihi saldo piutang."},
        {"two lines of the invoice", {{"INV-1", "600"}, {"INV-1", "600"}}, {},
         "Saldo piutang saat ini 1.000. Jumlah bayar melebihi saldo piutang."},
        {"more of the return's credit", {{"RJ-1", "-300"}}, {}, "Saldo piutang saat ini -200. Jumlah bayar melebihi saldo piutang."},
        {"two lines of the giro", {}, {{"G-1", "700"}, {"G-1", "400"}}, "Saldo saat ini 1.000. Jumlah melebihi saldo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        record.Clear();
        open(1);
        ASSERT_TRUE(w->Customer->Take("C-1")) << qPrintable(f.dialogs.shown.isEmpty() ? QString() : f.dialogs.shown.last().text);
        f.dialogs.clear();
        for (const auto& [bukti, jml] : c.items)
            TypeLine(*w, {{"BuktiTRef", bukti}, {"Jml", jml}});
        for (const auto& [kode, jml] : c.means)
            typeMeans({{"KdMRef", kode}, {"Jml", jml}});
        TqoMemDataSet* ds = c.means.empty() ? w->ClientDataSet : w->ClientDataSetBayar;
        EXPECT_FALSE(ds->Post());
        EXPECT_EQ(ds->LastError(), QString::fromUtf8(c.warning));
        EXPECT_NE(ds->state(), TqoMemDataSet::dsBrowse);
        w->reject();
    }
}

// Another customer while lines stand asks first: No keeps the lines and the customer, its
// code back in the edit; Yes clears both grids. An unknown code keeps everything.
TEST_F(ReceiptWindowTest, ChangingTheCustomerAsksAndNoKeepsEverything)
{
    open(1);
    ASSERT_TRUE(w->Customer->Take("C-1")) << qPrintable(f.dialogs.shown.isEmpty() ? QString() : f.dialogs.shown.last().text);
    TypeLine(*w, {{"BuktiTRef", "INV-1"}});
    ASSERT_TRUE(w->ClientDataSet->Post());
    typeMeans({{"KdMRef", "KAS-1"}});
    ASSERT_TRUE(w->ClientDataSetBayar->Post());

    f.dialogs.answers = {TqoDialogService::No};
    w->Customer->Edit->setText("C-2");
    EXPECT_FALSE(w->Customer->Take("C-2"));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList{TFormqoARTBPiutInput::ClearQuestion});
    EXPECT_EQ(w->Customer->Edit->text(), "C-1");
    EXPECT_EQ(w->Customer->Id(), 1);
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->ClientDataSetBayar->RecordCount(), 1);

    f.dialogs.clear();
    EXPECT_FALSE(w->Customer->Take("C-9"));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{"Kode Customer C-9 tidak ada."});
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    EXPECT_TRUE(w->Customer->Take("C-2"));
    EXPECT_EQ(w->Customer->Id(), 2);
    EXPECT_TRUE(w->ClientDataSet->IsEmpty());
    EXPECT_TRUE(w->ClientDataSetBayar->IsEmpty());
    EXPECT_EQ(w->LabelTotal->text(), "0,00");
    // The first customer's invoice is not offered to the second.
    f.dialogs.clear();
    TypeLine(*w, {{"BuktiTRef", "INV-1"}});
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{"No. Bukti INV-1 tidak ada."});
    w->reject();
}

// A note's number or a means' code whose look-up waits out the lock time (another session
// holds a table it reads) is told once, naming it, not as a save undone; the cell is refused
// without a second word, so the grid keeps the typed code in its editor; typed again once the
// lock is gone, the line takes it.
TEST_F(ReceiptWindowTest, ALookUpTimedOutOnALockIsToldOnceAndKeepsTheTypedCode)
{
    open(1);
    ASSERT_TRUE(w->Customer->Take("C-1"));
    QSqlDatabase holder = connectionOnNodeOf(f.global().Connection->Handle(), QStringLiteral("settle-lock-holder"));
    ASSERT_TRUE(QSqlQuery(f.global().Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    const struct {
        const char* field;
        const char* typed;
        const char* table;  // read by the look-up
        const char* named;
        bool means;
    } cases[] = {
        {"BuktiTRef", "INV-1", "qoARTJual", "No. Bukti INV-1", false},
        {"KdMRef", "KAS-1", "qoKBMKas", "Kode KAS-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TqoMemDataSet* ds = c.means ? w->ClientDataSetBayar : w->ClientDataSet;
        QSignalSpy refused(c.means ? w->DataSourceBayar : w->DataSource, &TqoMemDataSetModel::Refused);
        const auto type = [&] {
            if (c.means)
                typeMeans({{c.field, c.typed}});
            else
                TypeLine(*w, {{c.field, c.typed}});
        };
        ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("LOCK TABLES %1 WRITE").arg(QLatin1String(c.table))));
        f.dialogs.clear();
        type();
        ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
        ASSERT_EQ(f.dialogs.shown.size(), 1) << "said once";
        const QString said = f.dialogs.errors().value(0);
        EXPECT_TRUE(said.contains(QLatin1String(c.named) + " tidak dapat dibaca sekarang")) << said.toStdString();
        EXPECT_FALSE(said.contains("tersimpan")) << "no save was undone: " << said.toStdString();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused.at(0).at(0).toString(), QString()) << "the cell keeps the code with no second word";
        EXPECT_EQ(cell(ds, ds->CurrentRow(), c.field), QString());

        f.dialogs.clear();
        TqoMemDataSetModel* model = c.means ? w->DataSourceBayar : w->DataSource;
        int column = 0;
        while (model->Columns()[column].FieldName != QLatin1String(c.field))
            ++column;
        model->setData(model->index(ds->CurrentRow(), column), QString::fromUtf8(c.typed));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_EQ(cell(ds, ds->CurrentRow(), c.field), QLatin1String(c.typed));
    }
    w->reject();
}

// The "+" beside the customer opens the customer's entry window on a fresh record; a
// customer saved there is not put into the receipt.
TEST_F(ReceiptWindowTest, TheCustomerPlusOpensTheCustomerWindow)
{
    open(1);
    ASSERT_TRUE(w->Customer->ButtonAdd->isVisible());
    bool opened = false;
    whenModalIs<TFormqoARMCustInput>([&](TFormqoARMCustInput* cust) {
        opened = cust->Mode == 1 && cust->MenuId == 302;
        cust->ActionCancel->trigger();
    });
    w->Customer->ButtonAdd->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->Customer->Edit->text().isEmpty());
}

}  // namespace
