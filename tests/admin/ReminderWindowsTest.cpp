// The reminder list and its settings: parts offered by module and right, the placeholder
// row, the term and days left, and who may change the settings.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoListParts.h"
#include "foundation/qoSYGlobalInfo.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYReminderForm.h"
#include "shell/qoSYSettingReminderForm.h"
#include "tests/admin/AdminSupport.h"

using namespace ombrit::test;

namespace {

// The list and its settings window are both opened under this number, so one grant on it counts
// for both.
constexpr int ReminderMenu = 13;

// Fixture in which the list has no part until a test plugs in its source, and in which the
// settings start from their defaults.
class Reminders : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // Without stored rows the getters answer with their defaults, such as 7 days for the term;
        // a row left behind would change which lines a test sees.
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoSYSettingInfo WHERE Item LIKE 'Reminder%'"));
    }
    void TearDown() override
    {
        // The sources are reached through a shared reference: a lambda left there would offer its
        // part to the next test as well.
        ReminderSources() = TReminderSources();
        AdminTest::TearDown();
    }
    // The caller owns the window, which is already shown and ready to be read, so sources,
    // settings and grants have to be in place before the call.
    std::unique_ptr<TFormqoSYReminder> list(const TMUser& actor)
    {
        std::unique_ptr<TFormqoSYReminder> w(CreateForm<TFormqoSYReminder>(nullptr, &g, actor, ReminderMenu, QString()));
        w->show();
        return w;
    }
    // Open purchase-order lines as the purchasing module will answer them: id, number, days
    // since the order, delivery time in days, void, ordered, received, bought, item.
    struct PoLine {
        int id;
        const char* bukti;
        int daysAgo, deliveryTime, isVoid, qty, qtyLPB, qtyBeli;
        const char* barang;
    };
    // Builds the module's answer as a SELECT of constants, so no purchasing table is needed. The
    // lines are captured by value because the source runs later, when a window loads, and the
    // caller's list is a temporary.
    static void purchaseOrders(const QList<PoLine>& Lines)
    {
        ReminderSources().PurchaseOrderLines = [Lines](TqoGlobal*, QString& SQL) {
            // Each arg call fills the lowest numbers still open, so the calls must follow %1 to
            // %10 in order; the one with two arguments fills %2 and %3, the number and the date.
            QStringList rows;
            for (const PoLine& l : Lines)
                rows << QStringLiteral("SELECT %1 as IdTPO, '%2' as BuktiTPO, Date_Sub(%3, Interval %4 day) "
                                       "as TglTPO, %5 as DeliveryTime, %6 as Void, %7 as Qty, %8 as QtyLPB, "
                                       "%9 as QtyBeli, 'S01' as KdMSup, 'Sumber' as NmMSup, '%10' as NmMBrg")
                            .arg(l.id).arg(QLatin1String(l.bukti), SqlDate(QDate::currentDate()))
                            .arg(l.daysAgo).arg(l.deliveryTime).arg(l.isVoid).arg(l.qty).arg(l.qtyLPB)
                            .arg(l.qtyBeli).arg(QLatin1String(l.barang));
            // UNION ALL keeps lines that are alike; a plain UNION would merge them.
            SQL = rows.join(QStringLiteral(" UNION ALL "));
            return true;
        };
    }
};

TEST_F(Reminders, WithoutModulesOnlyThePlaceholderRowShows)
{
    // The setting is on, so only the missing module can be what hides the purchase-order part.
    g.SettingInfo->SetReminderShowPOOut(1);
    auto w = list(dev);
    for (QCheckBox* b : {w->CheckBoxPO, w->CheckBoxSO, w->CheckBoxPiut, w->CheckBoxHut})
        EXPECT_FALSE(b->isVisibleTo(w.get())) << b->objectName().toStdString();
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("SisaWaktu")), QStringList{"0"});
    // The placeholder stands for "nothing chosen" and is counted as the row it is.
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("BuktiTrans")), QStringList{""});
    EXPECT_EQ(w->LabelFound->text(), QStringLiteral("Found : 1 Record"));
    EXPECT_TRUE(w->LabelToday->text().startsWith(QStringLiteral("Tanggal : ")));
    EXPECT_EQ(w->ActionEdit->text(), QStringLiteral("&Setting"));
    EXPECT_FALSE(w->ActionNew->isVisible());
    EXPECT_FALSE(w->ActionDelete->isVisible());
}

TEST_F(Reminders, PartsFollowRightsAndTheTermRunsToTheDueDate)
{
    // Only the first line may show: of the 5 ordered, 2 were received and 1 bought, which leaves
    // 2. The second line has all 4 received, and PO-2 is void.
    purchaseOrders({{1, "PO-1", 10, 12, 0, 5, 2, 1, "Paku"},
                    {1, "PO-1", 10, 12, 0, 4, 4, 0, "Baut"},
                    {2, "PO-2", 0, 3, 1, 9, 0, 0, "Mur"}});
    // One receivable with its whole balance open and due today, so it passes the limit on days
    // left for anyone who may see the part.
    ReminderSources().ReceivableOpenItems = [](TqoGlobal*, QString& SQL) {
        SQL = "SELECT 'T' as JenisTRef, 'INV-1' as BuktiTRef, Now() as TglTRef, Now() as TglJT, 0 as IdMCurrency, "
              "100 as Nominal, 100 as Saldo, 0 as IdMSales, 0 as IdMCust";
        return true;
    };
    g.SettingInfo->SetReminderShowPOOut(1);
    g.SettingInfo->SetReminderShowPiutJT(1);

    // A user with rights on purchase orders only: the receivables part is not his, even
    // with its setting on.
    const int level = addLevel(g, QStringLiteral("BELI"), 5);
    grant(g, level, 211, 8);
    // Right 8 on the reminder menu opens the list, but it does not enable the settings action
    // checked below.
    grant(g, level, ReminderMenu, 8);
    const int id = addUser(g, QStringLiteral("pembeli"), QStringLiteral("x12"), level);
    auto w = list(user(id));
    EXPECT_TRUE(w->CheckBoxPO->isVisibleTo(w.get()));
    EXPECT_FALSE(w->CheckBoxPiut->isVisibleTo(w.get()));
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("BuktiTrans")), QStringList{"PO-1"});
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("JangkaWaktu")), QStringList{"12"});
    // Ordered 10 days ago with 12 days for delivery, so 2 days are left. The 2 in the description
    // below is something else, the quantity still open.
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("SisaWaktu")), QStringList{"2"});
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("Keterangan")),
              QStringList{"PO Out belum terkirim u/ brg Paku (2)"});
    // Without the right to edit the reminder menu the settings stay closed.
    EXPECT_FALSE(w->ActionEdit->isEnabled());

    // Unticking the part reloads without it.
    w->CheckBoxPO->click();
    // With no part ticked the placeholder row comes back, known by its empty document number.
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("BuktiTrans")), QStringList{""});

    // The built-in account sees both parts with the same sources and settings, so what the buyer
    // missed was withheld by his rights. Sorting keeps the row order out of the comparison.
    auto d = list(dev);
    EXPECT_TRUE(d->CheckBoxPiut->isVisibleTo(d.get()));
    QStringList shown = gridColumn(*d->DataSource, QStringLiteral("BuktiTrans"));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"INV-1", "PO-1"}));
    EXPECT_TRUE(d->ActionEdit->isEnabled());
}

// Ticking or unticking a part reloads with the filters shown ("Sisa Waktu" at most the
// setting's 7 days), never with none.
TEST_F(Reminders, TickingAPartKeepsTheFilters)
{
    // PO-1 has 12 - 10 = 2 days left and PO-3 has 30, so the limit of 7 lets only PO-1 through. A
    // reload that dropped the filter would show itself by PO-3 turning up.
    purchaseOrders({{1, "PO-1", 10, 12, 0, 5, 2, 1, "Paku"}, {3, "PO-3", 0, 30, 0, 5, 0, 0, "Baut"}});
    ReminderSources().ReceivableOpenItems = [](TqoGlobal*, QString& SQL) {
        SQL = "SELECT 'T' as JenisTRef, 'INV-1' as BuktiTRef, Now() as TglTRef, "
              "Date_Add(" + SqlDate(QDate::currentDate()) + ", Interval 3 day) as TglJT, "
              "0 as IdMCurrency, 100 as Nominal, 100 as Saldo, 0 as IdMSales, 0 as IdMCust";
        return true;
    };
    g.SettingInfo->SetReminderShowPOOut(1);
    g.SettingInfo->SetReminderShowPiutJT(1);
    auto w = list(dev);
    auto shown = [&] {
        QStringList s = gridColumn(*w->DataSource, QStringLiteral("BuktiTrans"));
        s.sort();
        return s;
    };
    EXPECT_EQ(shown(), (QStringList{"INV-1", "PO-1"}));  // PO-3 is 30 days off
    // Three clicks follow: receivables off, receivables on again, purchase orders off. The second
    // matters as much as the first, since ticking a part reloads too.
    w->CheckBoxPiut->click();
    EXPECT_EQ(shown(), QStringList{"PO-1"});
    w->CheckBoxPiut->click();
    EXPECT_EQ(shown(), (QStringList{"INV-1", "PO-1"}));
    w->CheckBoxPO->click();
    EXPECT_EQ(shown(), QStringList{"INV-1"});
    EXPECT_EQ(w->FilterRow2->ComboBoxOperator->currentText(), QStringLiteral("<="));
}

TEST_F(Reminders, SettingsNeedTheRightToEdit)
{
    const int level = addLevel(g, QStringLiteral("BACA"), 5);
    grant(g, level, ReminderMenu, 8);
    // This user may open the reminder menu but not edit it, so the settings window opens for him
    // without its save action.
    const TMUser reader = user(addUser(g, QStringLiteral("pembaca"), QStringLiteral("x12"), level));
    std::unique_ptr<TFormqoSYSettingReminder> r(
        CreateForm<TFormqoSYSettingReminder>(nullptr, &g, reader, ReminderMenu));
    r->show();
    EXPECT_FALSE(r->ActionSave->isVisible());
    r->CheckBoxAutoShow->setChecked(true);
    // Save is called directly because hiding the action is not enough: the method itself has to
    // refuse, and the setting stays 0.
    r->Save();
    EXPECT_EQ(g.SettingInfo->GetReminderAutoShow(), 0);

    std::unique_ptr<TFormqoSYSettingReminder> w(CreateForm<TFormqoSYSettingReminder>(nullptr, &g, dev, ReminderMenu));
    w->show();
    EXPECT_EQ(w->EditSisaWaktu->Value(), 7);
    w->CheckBoxAutoShow->setChecked(true);
    w->CheckBoxHutJT->setChecked(true);
    // 0 is the edge value: it is written to the table as 0, but the getter answers 7 for it. That
    // is why the check below reads the row as well as the getter.
    w->EditSisaWaktu->SetValue(0);
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(g.SettingInfo->GetReminderAutoShow(), 1);
    EXPECT_EQ(g.SettingInfo->GetReminderShowHutJT(), 1);
    // A box left unticked is saved as 0; only the two ticked ones become 1.
    EXPECT_EQ(g.SettingInfo->GetReminderShowPOOut(), 0);
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'ReminderSisaWaktuDefault'"), QStringLiteral("0"));
    EXPECT_EQ(g.SettingInfo->GetReminderSisaWaktuDefault(), 7);
}

}  // namespace
