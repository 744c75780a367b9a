/*
 * Drives a list window against a database and checks the SQL it builds, the rows it shows, the
 * actions it enables and what it leaves in tables, files and dialogs. Filter, order and limit
 * tests change a control, let the window reload, then compare its statement with the expected text
 * and the grid with the expected codes. Tests of presets and offered actions open the window
 * hidden, set its fields and only then show it. Dialog answers and modal handlers are queued
 * before the action that needs them.
 */
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms/qoListParts.h"
#include "foundation/qoPassword.h"
#include "foundation/config/qoSetting.h"
#include "platform/data/qoDataGrid.h"
#include "tests/forms_list/FormsListFixture.h"

namespace ombrit::test {
namespace {

// The list's own statement wrapped as a derived table, line breaks included, since tests compare
// the text exactly. Hapus = 0 sits inside, so no filter outside it, not even one joined by OR, can
// bring deleted rows back.
const QString Base = QStringLiteral(
    "SELECT * FROM (SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate\n  FROM qoINMStn\n WHERE Hapus = 0\n) MasterTable\n");

struct FilterCase {
    // The captions offered in the combo boxes, not field names: Kode stands for KdMStn.
    const char* column;
    const char* op;
    const char* value;  // text, number, date (yyyy-MM-dd) or True/False
    // The text between the parentheses of WHERE; empty means that no WHERE line may appear.
    const char* condition;
    QStringList codes;  // ordered by name
};

class ListFilterTest : public FormsListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ListFilterTest, EachKindAndOperatorBuildsItsConditionAndFindsItsRows)
{
    const FilterCase c = GetParam();
    auto w = openList(developer);
    TqoFilterRow* row = w->FilterRow1;
    choose(row->ComboBoxField, QString::fromUtf8(c.column));
    choose(row->ComboBoxOperator, QString::fromUtf8(c.op));
    const QString value = QString::fromUtf8(c.value);
    // The second row looks for an empty text in the name: no condition of its own.
    const QString condition = QString::fromUtf8(c.condition);
    // For Kode = gr this is the base, then "WHERE (KdMStn = 'gr') ", then the order and limit
    // lines. The blank before the line break belongs to a lone condition; two joined ones have
    // none.
    const QString expected = Base + (condition.isEmpty() ? QString() : QStringLiteral("WHERE (") + condition + QStringLiteral(") \n")) +
                             QStringLiteral("ORDER BY NmMStn Asc\nLIMIT 0, 50\n");
    if (row->Kind == TqoFilterKind::YesNo) {
        choose(row->ComboBoxKey, value);  // a True/False choice reloads at once
    } else {
        if (row->Kind == TqoFilterKind::Text)
            row->EditTextKey->setText(value);
        else if (row->Kind == TqoFilterKind::Number)
            row->EditNumKey->setText(value);
        else
            row->DateTimePickerKey->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
        // A typed value reloads on the third tick of the timer after the last change.
        w->TimerTimer();
        w->TimerTimer();
        // After two ticks the expected statement must not be there yet. An empty value is left
        // out: it does not change the text box, and choosing the column and operator can already
        // have loaded the expected statement.
        if (!value.isEmpty())
            EXPECT_NE(w->Query->SQL(), expected);
        w->TimerTimer();
    }
    EXPECT_EQ(w->Query->SQL(), expected);
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), c.codes);
}

// Dates compare whole days through half-open ranges: = 2024-03-06 runs from that midnight up to,
// not including, the next, and so takes GR at 00:00:00 and LTR at 23:59:59. Hence > of the 6th and
// >= of the 7th give the same condition. The <> date puts an OR inside one row's condition, which
// the parentheses of WHERE keep apart from the other row. A decimal comma reaches SQL as a point,
// 3,5 as '3.5'. Searching names for kg finds Box kg but not Kilogram, where the two letters are
// not adjacent.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ListFilterTest,
    ::testing::Values(
        FilterCase{"Nama", "Mengandung", "kg", "NmMStn LIKE '%kg%' ESCAPE '!'", {"BOX"}},
        FilterCase{"Kode", "Diawali dengan", "k", "KdMStn LIKE 'k%' ESCAPE '!'", {"KG"}},
        FilterCase{"Kode", "=", "gr", "KdMStn = 'gr'", {"GR"}},
        FilterCase{"Kode", "=", "", "KdMStn = ''", {}},
        FilterCase{"Nama", "Mengandung", "", "", {"BOX", "GR", "KG", "LTR", "PCS"}},
        FilterCase{"Kode", ">=", "l", "KdMStn >= 'l'", {"LTR", "PCS"}},
        FilterCase{"Kode", "<>", "kg", "KdMStn <> 'kg'", {"BOX", "GR", "LTR", "PCS"}},
        FilterCase{"Kode", "<", "c", "KdMStn < 'c'", {"BOX"}},
        FilterCase{"Kode", "<=", "gr", "KdMStn <= 'gr'", {"BOX", "GR"}},
        FilterCase{"Kode", ">", "ltr", "KdMStn > 'ltr'", {"PCS"}},
        FilterCase{"Id", "<", "3", "IdMStn < '3'", {"GR", "KG"}},
        FilterCase{"Id", "<=", "2,0", "IdMStn <= '2.0'", {"GR", "KG"}},
        FilterCase{"Id", "=", "4", "IdMStn = '4'", {"PCS"}},
        FilterCase{"Id", ">=", "4.5", "IdMStn >= '4.5'", {"BOX"}},
        FilterCase{"Id", ">", "3,5", "IdMStn > '3.5'", {"BOX", "PCS"}},
        FilterCase{"Id", "<>", "1", "IdMStn <> '1'", {"BOX", "GR", "LTR", "PCS"}},
        FilterCase{"Aktif", "=", "False", "Aktif = 0", {"LTR"}},
        FilterCase{"Aktif", "=", "True", "Aktif = 1", {"BOX", "GR", "KG", "PCS"}},
        FilterCase{"Tgl Create", "=", "2024-03-06",
                   "TglCreate >= '2024-03-06 00:00:00' AND TglCreate < '2024-03-07 00:00:00'", {"GR", "LTR"}},
        FilterCase{"Tgl Create", ">=", "2024-03-07", "TglCreate >= '2024-03-07 00:00:00'", {"BOX", "PCS"}},
        FilterCase{"Tgl Create", ">", "2024-03-06", "TglCreate >= '2024-03-07 00:00:00'", {"BOX", "PCS"}},
        FilterCase{"Tgl Create", "<", "2024-03-06", "TglCreate < '2024-03-06 00:00:00'", {"KG"}},
        FilterCase{"Tgl Create", "<=", "2024-03-06", "TglCreate < '2024-03-07 00:00:00'", {"GR", "KG", "LTR"}},
        FilterCase{"Tgl Create", "<>", "2024-03-06",
                   "TglCreate < '2024-03-06 00:00:00' OR TglCreate >= '2024-03-07 00:00:00'", {"BOX", "KG", "PCS"}}));

// Needs no window or database. One comma or one point is read as the decimal sign in both locales,
// blanks around the number are dropped, and text with two separators is refused, so 1.234,5 is no
// number even where the point groups thousands.
TEST(FilterNumber, ReadsEitherConventionAndWritesAPointDecimal)
{
    struct Case {
        const char* locale;
        const char* typed;
        const char* literal;  // nullptr: no number
    };
    const Case cases[] = {{"id_ID", "12,5", "12.5"},  {"id_ID", "12.5", "12.5"}, {"id_ID", " 1000 ", "1000"},
                          {"id_ID", "-3,25", "-3.25"}, {"id_ID", "1.234,5", nullptr}, {"id_ID", "1.2.3", nullptr},
                          {"id_ID", "", nullptr},      {"en_US", "12.5", "12.5"}, {"en_US", "12,5", "12.5"},
                          {"en_US", "1,234.5", nullptr}};
    for (const Case& c : cases) {
        QString literal;
        const bool ok = qoFilter::NumberLiteral(QString::fromUtf8(c.typed), literal, QLocale(QString::fromUtf8(c.locale)));
        EXPECT_EQ(ok, c.literal != nullptr) << c.locale << " " << c.typed;
        if (c.literal)
            EXPECT_EQ(literal, QString::fromUtf8(c.literal)) << c.locale << " " << c.typed;
    }
}

// Text that is no number still yields a valid statement: the load writes 0 into the box and
// filters by it.
TEST_F(FormsListTest, ANumberThatReadsAsNoneBecomesZeroAndReloadsOnceMore)
{
    auto w = openList(developer);
    choose(w->FilterRow1->ComboBoxField, QStringLiteral("Id"));
    w->FilterRow1->EditNumKey->setText(QStringLiteral("1.2.3"));
    // Typing counts as a change too; with the flag cleared here, only the load's own reset can
    // raise it again.
    w->FilterChanged = false;
    w->LoadWithFilters();
    EXPECT_TRUE(w->Query->SQL().contains(QStringLiteral("WHERE (IdMStn = '0')")));
    EXPECT_EQ(w->FilterRow1->EditNumKey->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->FilterChanged);  // the reset counts as typing
}

TEST_F(FormsListTest, TwoRowsJoinByAndOrOr)
{
    auto w = openList(developer);
    choose(w->FilterRow1->ComboBoxField, QStringLiteral("Kode"));
    choose(w->FilterRow1->ComboBoxOperator, QStringLiteral("="));
    w->FilterRow1->EditTextKey->setText(QStringLiteral("KG"));
    choose(w->FilterRow2->ComboBoxField, QStringLiteral("Kode"));
    choose(w->FilterRow2->ComboBoxOperator, QStringLiteral("="));
    w->FilterRow2->EditTextKey->setText(QStringLiteral("GR"));
    w->LoadWithFilters();
    // No code is both KG and GR, so the default AND finds nothing, and a count of zero takes the
    // plural.
    EXPECT_TRUE(column(w->DataSource, QStringLiteral("KdMStn")).isEmpty());
    EXPECT_EQ(w->LabelFound->text(), QStringLiteral("Found : 0 Records"));
    w->ComboBoxAndOr->setCurrentText(QStringLiteral("OR"));
    EXPECT_TRUE(w->FilterChanged);  // AND/OR reloads after the typing delay
    for (int i = 0; i < 3; ++i)
        w->TimerTimer();
    // Each condition keeps its own parentheses, and the second one is followed directly by the
    // line break.
    EXPECT_TRUE(w->Query->SQL().contains(
        QStringLiteral("WHERE (KdMStn = 'KG') OR (KdMStn = 'GR')\n")));
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), (QStringList{"GR", "KG"}));

    // One row alone: "WHERE (c) ", the other row without a column.
    w->FilterRow2->ComboBoxField->setCurrentIndex(-1);
    w->FilterRow1->EditTextKey->setText(QStringLiteral("PCS"));
    w->LoadWithFilters();
    EXPECT_TRUE(w->Query->SQL().contains(QStringLiteral("\nWHERE (KdMStn = 'PCS') \nORDER BY")));
    EXPECT_EQ(w->LabelFound->text(), QStringLiteral("Found : 1 Record"));
}

// Only a click on the column already in use flips the direction. From Nama Asc the clicks give
// Kode Asc, Kode Desc, Id Desc and Id Asc.
TEST_F(FormsListTest, TitleClicksOrderAndFlipTheDirection)
{
    auto w = openList(developer);
    w->TitleClick(0);  // Kode becomes the order column; the direction stays
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Asc\nLIMIT 0, 50\n")));
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), (QStringList{"BOX", "GR", "KG", "LTR", "PCS"}));
    w->TitleClick(0);
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Desc\nLIMIT 0, 50\n")));
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")).first(), QStringLiteral("PCS"));
    w->TitleClick(2);  // another column keeps the direction
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY IdMStn Desc\nLIMIT 0, 50\n")));
    w->TitleClick(2);
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY IdMStn Asc\nLIMIT 0, 50\n")));
}

// The default limit is 50. Zero drops the LIMIT line and lists all five units that are not
// deleted.
TEST_F(FormsListTest, TheRowLimitGoesToTheServer)
{
    auto w = openList(developer);
    w->EditMaxRecords->setText(QStringLiteral("2"));  // reloads at once
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY NmMStn Asc\nLIMIT 0, 2\n")));
    EXPECT_EQ(w->DataSource->rowCount(), 2);
    w->EditMaxRecords->setText(QStringLiteral("0"));
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY NmMStn Asc\n")));
    EXPECT_EQ(w->DataSource->rowCount(), 5);
    w->EditMaxRecords->setText(QStringLiteral("3"));
    const QString before = w->Query->SQL();
    w->EditMaxRecords->setText(QStringLiteral("-1"));  // a negative limit does not reload
    EXPECT_EQ(w->Query->SQL(), before);
    w->EditMaxRecords->setText(QStringLiteral(" 4"));
    // setText does not emit editingFinished, so leaving the box is imitated; " 4" is read as 4 and
    // rewritten without its blank.
    emit w->EditMaxRecords->editingFinished();  // leaving the box writes the whole number
    EXPECT_EQ(w->EditMaxRecords->text(), QStringLiteral("4"));
    EXPECT_EQ(w->DataSource->rowCount(), 4);
}

// Opened hidden, since presets are applied when the window is shown. The first set is valid; the
// second names an unknown field and operator, so that row keeps its default.
TEST_F(FormsListTest, PresetsApplyAtShowAndEscListsEveryRowShowingThem)
{
    auto w = openList(developer, QString(), false);
    w->PresetField1 = QStringLiteral("KdMStn");
    w->PresetOperator1 = QStringLiteral("=");
    w->PresetText1 = QStringLiteral("PCS");
    w->PresetField2 = QStringLiteral("NoSuchField");  // ignored
    w->PresetOperator2 = QStringLiteral("Sama");      // not offered: ignored
    w->show();
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), QStringList{"PCS"});
    EXPECT_EQ(w->FilterRow2->ComboBoxField->currentText(), QStringLiteral("Nama"));
    EXPECT_EQ(w->FilterRow2->ComboBoxOperator->currentText(), QStringLiteral("Mengandung"));

    w->FilterRow1->EditTextKey->setText(QStringLiteral("XYZ"));
    w->ActionRefresh->trigger();
    // The list is unfiltered here although the boxes show the preset again; boxes and statement
    // disagree until the next change.
    EXPECT_EQ(w->Query->SQL(), Base + QStringLiteral("ORDER BY NmMStn Asc\nLIMIT 0, 50\n"));
    EXPECT_EQ(w->DataSource->rowCount(), 5);
    EXPECT_EQ(w->FilterRow1->ComboBoxField->currentText(), QStringLiteral("Kode"));
    EXPECT_EQ(w->FilterRow1->EditTextKey->text(), QStringLiteral("PCS"));
    // Putting the presets back must not count as typing, or the timer would soon reload with them
    // and hide the full list.
    EXPECT_FALSE(w->FilterChanged);
    choose(w->FilterRow1->ComboBoxOperator, QStringLiteral("="));  // the next change applies them again
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), QStringList{"PCS"});
}

// ---- enabling rules ---------------------------------------------------------------------

struct EnableCase {
    const char* name;
    // Right numbers granted to level 7; a leading -1 opens the window as the developer and is not
    // itself granted.
    std::vector<int> rights;  // -1: the developer account
    // Selected as constants into CountPrint and Void, so every row of the list has the same state.
    int printed;
    int isVoid;
    // What the window offers at all; an action not offered stays disabled whatever the rights.
    bool allowPrint, allowVoid, allowSave, allowChangeCode;
    bool emptyList;
    QStringList enabled;  // among New Show Edit Void Delete Print Save ChangeCode
};

class EnableRulesTest : public FormsListTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(EnableRulesTest, RightsPrintedVoidAndAllowFlagsDecideEachAction)
{
    const EnableCase c = GetParam();
    // The empty check comes first because front() on an empty vector is undefined.
    const bool dev = !c.rights.empty() && c.rights.front() == -1;
    // Only clears the old grants. The case's rights are a vector, which grant's initializer_list
    // cannot take, so the rows are inserted below.
    grant({});
    for (int r : c.rights)
        if (r > 0)
            exec(QStringLiteral("INSERT INTO qosytlevelmanager (IdMLevel, IdMMenuItem, IdMHakAkses) VALUES (7, 101, %1)").arg(r));
    if (c.emptyList)
        exec("UPDATE qoINMStn SET Hapus = 1");
    auto w = openList(dev ? developer : clerk,
                      QStringLiteral("%1 AS CountPrint, %2 AS Void").arg(c.printed).arg(c.isVoid), false);
    w->ShowAllowPrint = c.allowPrint;
    w->ShowAllowVoid = c.allowVoid;
    w->ShowAllowSaveToExcel = c.allowSave;
    w->ShowAllowChangeCode = c.allowChangeCode;
    w->show();
    const QList<std::pair<const char*, QAction*>> actions = {
        {"New", w->ActionNew},     {"Show", w->ActionShow},   {"Edit", w->ActionEdit},
        {"Void", w->ActionVoid},   {"Delete", w->ActionDelete}, {"Print", w->ActionPrint},
        {"Save", w->ActionSaveToExcel}, {"ChangeCode", w->ActionChangeCode}};
    // Filled in the order of the list above, which each case has to keep, since QStringList
    // compares by position.
    QStringList enabled;
    for (const auto& [name, action] : actions)
        if (action->isEnabled())
            enabled << QString::fromLatin1(name);
    EXPECT_EQ(enabled, c.enabled) << c.name;
    EXPECT_TRUE(w->ActionClose->isEnabled());
}

// Show needs a row but no right; New needs a right but no row. Right 2 edits and 5 prints until
// the row has been printed, then 6 and 7 unlock them; 6 alone also edits an unprinted row. Save
// goes with Print wherever it is offered. A void row loses Edit, Void, Print and Save but keeps
// Delete and ChangeCode. The print count and the void mark matter only while AllowPrint and
// AllowVoid are on, so a count of 3 blocks nothing without AllowPrint. The developer passes the
// printed check without grants.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnableRulesTest,
    ::testing::Values(
        EnableCase{"no rights", {}, 0, 0, false, false, false, false, false, {"Show"}},
        EnableCase{"every right, every action offered", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, true, true, true, true, false,
                   {"New", "Show", "Edit", "Void", "Delete", "Print", "Save", "ChangeCode"}},
        EnableCase{"printed without reedit and reprint", {2, 5}, 1, 0, true, false, true, false, false, {"Show"}},
        EnableCase{"printed with reedit and reprint", {2, 5, 6, 7}, 1, 0, true, false, true, false, false,
                   {"Show", "Edit", "Print", "Save"}},
        EnableCase{"reedit alone edits an unprinted row", {6}, 0, 0, true, false, false, false, false, {"Show", "Edit"}},
        EnableCase{"printed ignored without AllowPrint", {2}, 3, 0, false, false, false, false, false, {"Show", "Edit"}},
        EnableCase{"void row", {1, 2, 3, 4, 5, 6, 7, 9}, 0, 1, true, true, true, true, false,
                   {"New", "Show", "Delete", "ChangeCode"}},
        EnableCase{"void ignored without AllowVoid", {2, 5}, 0, 1, true, false, false, false, false,
                   {"Show", "Edit", "Print"}},
        EnableCase{"empty list", {1, 2, 3, 4, 5, 6, 7, 9}, 0, 0, true, true, true, true, true, {"New"}},
        EnableCase{"developer account", {-1}, 1, 0, true, true, true, true, false,
                   {"New", "Show", "Edit", "Void", "Delete", "Print", "Save", "ChangeCode"}}));

// Compares two windows, one with Print, Save to Excel and Delete offered and one without. The
// three gaps close towards Close, so each remaining button moves right by 3 * 90 = 270 pixels
// while Close itself stays.
TEST_F(FormsListTest, HiddenButtonsLeaveTheOthersPackedAgainstClose)
{
    const auto open = [this](bool print, bool save, bool del) {
        auto w = openList(developer, QString(), false);
        w->ShowAllowVoid = true;
        w->ShowAllowPrint = print;
        w->ShowAllowSaveToExcel = save;
        w->ShowAllowDelete = del;
        w->show();
        return w;
    };
    auto full = open(true, true, true);
    auto packed = open(false, false, false);
    EXPECT_FALSE(packed->ButtonDelete->isVisible());
    EXPECT_FALSE(packed->ActionDelete->isVisible());
    EXPECT_EQ(packed->ButtonExit->x(), full->ButtonExit->x());
    for (const char* name : {"ButtonNew", "ButtonEdit", "ButtonVoid"}) {
        const int before = full->findChild<QPushButton*>(QString::fromLatin1(name))->x();
        EXPECT_EQ(packed->findChild<QPushButton*>(QString::fromLatin1(name))->x(), before + 3 * 90) << name;
    }
}

// ---- delete, layout, printing -----------------------------------------------------------

TEST_F(FormsListTest, DeleteSelectsTheNextRowOrThePreviousAfterTheLast)
{
    auto w = openList(developer);
    // Codes marked deleted, in order; OLD is there from the start. A failed query gives an empty
    // text, which no check below accepts.
    const auto deleted = [] {
        QSqlQuery q(fx->global().Connection->Handle());
        return q.exec("SELECT GROUP_CONCAT(KdMStn ORDER BY KdMStn) FROM qoINMStn WHERE Hapus = 1") && q.next()
                   ? q.value(0).toString()
                   : QString();
    };
    ASSERT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), (QStringList{"BOX", "GR", "KG", "LTR", "PCS"}));
    w->DBGrid->setCurrentIndex(w->DataSource->index(1, 0));  // GR
    fx->dialogs.answers = {TqoDialogService::No};
    w->ActionDelete->trigger();
    EXPECT_EQ(deleted(), "OLD");
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Confirmation).value(0),
              QStringLiteral("Apakah anda yakin data Satuan 'GR' akan dihapus ?"));

    fx->dialogs.answers = {TqoDialogService::Yes};
    w->ActionDelete->trigger();
    // The row is marked, not removed, and carries the id of the deleting user, -1 for the
    // developer. KG, which followed GR, becomes current.
    EXPECT_EQ(deleted(), "GR,OLD");
    EXPECT_EQ(scalar("SELECT IdMUserUpdate FROM qoINMStn WHERE KdMStn = 'GR'"), -1);
    EXPECT_EQ(w->CurrentField(QStringLiteral("KdMStn")).AsString(), QStringLiteral("KG"));

    w->ActionMoveLast->trigger();  // F12: PCS
    EXPECT_EQ(w->CurrentField(QStringLiteral("KdMStn")).AsString(), QStringLiteral("PCS"));
    fx->dialogs.answers = {TqoDialogService::Yes};
    w->ActionDelete->trigger();
    EXPECT_EQ(deleted(), "GR,OLD,PCS");
    EXPECT_EQ(column(w->DataSource, QStringLiteral("KdMStn")), (QStringList{"BOX", "KG", "LTR"}));
    // Nothing follows PCS, so the row before it, LTR, is selected.
    EXPECT_EQ(w->CurrentField(QStringLiteral("KdMStn")).AsString(), QStringLiteral("LTR"));
}

// A unit an item uses is not deleted, and neither is one whose use cannot be checked: the
// question never comes and the row stays.
TEST_F(FormsListTest, DeleteRefusesARowInUseAndOneWhoseUseCannotBeChecked)
{
    // SetUp does not touch the item table, so it is emptied here before the one item that uses
    // unit 1 goes in.
    exec("DELETE FROM qoINMBrg");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn) VALUES ('SEMEN', 'Semen', 1)");
    auto w = openList(developer);
    w->DBGrid->setCurrentIndex(w->DataSource->index(2, 0));  // KG
    // A Yes is waiting, so a question asked by mistake would delete the row and show up in the
    // checks below.
    fx->dialogs.answers = {TqoDialogService::Yes};
    w->ActionDelete->trigger();
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Warning), QStringList{"Satuan Kilogram sudah dipakai barang."});

    fx->dialogs.clear();
    // With the table gone under its name, the usage query fails. The name is restored before the
    // checks, so later statements find the table again.
    exec("RENAME TABLE qoINMBrg TO qoINMBrgLama");
    w->ActionDelete->trigger();
    exec("RENAME TABLE qoINMBrgLama TO qoINMBrg");
    EXPECT_EQ(fx->dialogs.errors().size(), 1);
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Warning),
              QStringList{"Pemakaian satuan Kilogram tidak dapat diperiksa, data tidak bisa dihapus."});
    EXPECT_TRUE(fx->dialogs.texts(TqoDialogService::Confirmation).isEmpty());
    EXPECT_EQ(scalar("SELECT Hapus FROM qoINMStn WHERE KdMStn = 'KG'"), 0);
    EXPECT_EQ(w->DataSource->rowCount(), 5);
}

// Saves a layout by closing a window, reads the file directly, then lets new windows apply it.
// Earlier windows must be gone before the next one opens, or its name, and with it the section it
// reads, would differ.
TEST_F(FormsListTest, TheLayoutFileRoundTrips)
{
    {
        auto w = openList(developer);
        EXPECT_EQ(w->objectName(), QStringLiteral("FormTestStn"));
        auto second = openList(developer);  // a second list of the same name gets a section of its own
        EXPECT_EQ(second->objectName(), QStringLiteral("FormTestStn_1"));
        w->resize(800, 600);
        w->DBGrid->setColumnWidth(0, 123);
        w->TitleClick(0);
        w->TitleClick(0);
        w->EditMaxRecords->setText(QStringLiteral("20"));
        // The layout is written on closing; the end of the block then destroys both windows and
        // frees the name.
        w->done(0);
    }
    TqoLayoutFile file;
    // Beside the configuration files, where a new build of the program finds it again.
    EXPECT_EQ(file.FileName(), QDir(fx->configDir.path()).filePath(QStringLiteral("ombrit.Ini")));
    EXPECT_TRUE(QFile::exists(file.FileName()));
    const TqoWindowLayout saved = file.ReadLayout(QStringLiteral("_FormTestStn"));
    EXPECT_FALSE(saved.Maximized);
    EXPECT_EQ(saved.Width.value_or(0), 800);
    EXPECT_EQ(saved.Height.value_or(0), 600);
    EXPECT_EQ(saved.ColWidths.value(0), 123);
    EXPECT_EQ(saved.ColWidths.value(1), 170);
    // -9 stands for a missing entry, which 0 could not show because it is a real column index.
    EXPECT_EQ(saved.OrderFieldIdx.value_or(-9), 0);
    EXPECT_EQ(saved.OrderModeIdx.value_or(-9), 1);
    EXPECT_EQ(saved.MaxRecords, 20);

    auto w = openList(developer);
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(w->DBGrid->columnWidth(0), 123);
    EXPECT_EQ(w->ComboBoxOrderField->currentText(), QStringLiteral("Kode"));
    EXPECT_EQ(w->ComboBoxOrderMode->currentText(), QStringLiteral("Desc"));
    EXPECT_EQ(w->EditMaxRecords->text(), QStringLiteral("20"));
    EXPECT_TRUE(w->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Desc\nLIMIT 0, 20\n")));
    w->showMaximized();
    w->done(0);
    w.reset();
    EXPECT_TRUE(TqoLayoutFile().ReadLayout(QStringLiteral("_FormTestStn")).Maximized);
    auto again = openList(developer, QString(), false);
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);

    // An order column beyond the columns keeps the module's default.
    TqoLayoutFile edit;
    // The file changes after the window is built but before it is shown, which works because the
    // saved order is applied at show. Index 9 lies beyond the columns, so Nama is kept.
    edit.WriteOrder(QStringLiteral("_FormTestStn"), 9, 0);
    ASSERT_TRUE(edit.UpdateFile());
    again->show();
    EXPECT_EQ(again->ComboBoxOrderField->currentText(), QStringLiteral("Nama"));
}

// Makes three attempts: one cancelled, one that cannot write and one that succeeds. Only the last
// may leave a message and a log row.
TEST_F(FormsListTest, ACancelledOrFailedExcelExportIsNeitherReportedNorLogged)
{
    auto w = openList(developer, QString(), false);
    w->ShowAllowSaveToExcel = true;
    w->show();
    ASSERT_TRUE(w->ActionSaveToExcel->isEnabled());
    // No file name is queued, which counts as a cancel.
    w->ActionSaveToExcel->trigger();  // the save dialog is cancelled
    EXPECT_EQ(fx->dialogs.fileTitles(), QStringList{"Save To Excel"});  // no company name set
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);
    EXPECT_TRUE(fx->dialogs.texts(TqoDialogService::Information).isEmpty());
    EXPECT_FALSE(w->Printing);

    // The folder does not exist, so a name is chosen but the writing fails.
    fx->dialogs.fileNames = {QStringLiteral("/nonexistent-folder/Satuan.xlsx")};
    w->ActionSaveToExcel->trigger();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);
    EXPECT_TRUE(fx->dialogs.texts(TqoDialogService::Information).isEmpty());

    QTemporaryDir dir;
    fx->dialogs.fileNames = {dir.filePath(QStringLiteral("Satuan.xlsx"))};
    w->ActionSaveToExcel->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Satuan.xlsx"))));
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});
    // One row after three attempts, with 0 in place of a record id.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans WHERE JenisTrans = 'STN' AND IdTrans = 0 "
                     "AND IdMUser = -1 AND Activity = 'SaveToFile'").toInt(),
              1);
}

TEST_F(FormsListTest, LookingAtTheSlipPreviewIsNoPrint)
{
    auto w = openList(developer);
    bool previewed = false;
    // The handler is set before the call because the preview is open only while PrintSlipReport
    // runs. Closed unused, it makes the call return false.
    whenModal([&](QWidget* modal) { previewed = modal->objectName() == QLatin1String("ReportPreview"); });
    EXPECT_FALSE(w->PrintSlipReport(1, QStringLiteral("TestNone")));
    EXPECT_TRUE(previewed);
}

// The slip preview's PDF save proposes the list's export name as a PDF and adds the
// extension to a name given without it.
TEST_F(FormsListTest, TheSlipPreviewSavesAPdfUnderTheListsName)
{
    auto w = openList(developer);
    QTemporaryDir dir;
    fx->dialogs.fileNames = {dir.filePath(QStringLiteral("slip"))};
    whenModal([](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("ButtonSavePdf"))->click();
        modal->close();
    });
    // Saving counts as a print, unlike just looking, so the result is true.
    EXPECT_TRUE(w->PrintSlipReport(1, QStringLiteral("TestNone")));
    ASSERT_EQ(fx->dialogs.files.size(), 1);
    const TqoFileDialogOptions& f = fx->dialogs.files[0];
    EXPECT_EQ(TqoDialogService::QtFilter(f.Filter), QStringLiteral("PDF (*.pdf)"));
    // The proposed name leaves out slashes, which a file name cannot hold, and the rest is escaped
    // because it goes into a pattern. The copy keeps remove from changing the window's caption.
    const QString caption = QRegularExpression::escape(QString(w->BaseCaption).remove(QLatin1Char('/')));
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 - \\d{8}_\\d{4}\\.pdf$").arg(caption)).match(f.FileName).hasMatch())
        << f.FileName.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("slip.pdf"))));
}

TEST_F(FormsListTest, DebugModeShowsEachStatementReadOnly)
{
    auto w = openList(developer);
    w->ActionDebug->trigger();
    ASSERT_TRUE(w->DebugMode);
    // Drops whatever switching the mode on has shown, so the one dialog counted next comes from
    // the load.
    fx->dialogs.clear();
    w->LoadWithFilters();
    ASSERT_EQ(fx->dialogs.shown.size(), 1);
    EXPECT_EQ(fx->dialogs.shown[0].caption, QStringLiteral("Debug"));
    EXPECT_TRUE(fx->dialogs.shown[0].text.endsWith(w->Query->SQL()));
    EXPECT_EQ(fx->dialogs.shown[0].kind, TqoDialogService::Information);
}

TEST_F(FormsListTest, ChangeCodeAsksForTheColumnOfItsTitle)
{
    grant({9});
    auto w = openList(clerk, QString(), false);
    w->ShowAllowChangeCode = true;
    // The column is named by its grid title, and kode finds Kode, so case does not matter.
    w->ChangeCodeColumn = QStringLiteral("kode");
    w->show();
    w->DBGrid->setCurrentIndex(w->DataSource->index(2, 0));  // KG
    fx->dialogs.inputs = {QStringLiteral("KG")};             // unchanged: nothing
    w->ActionChangeCode->trigger();
    fx->dialogs.inputs = {QStringLiteral("KGM")};
    w->ActionChangeCode->trigger();
    // The id is checked too: the same unit gets the new code and no second one is created.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINMStn WHERE KdMStn = 'KGM' AND IdMStn = 1").toInt(), 1);
    EXPECT_EQ(w->CurrentField(QStringLiteral("KdMStn")).AsString(), QStringLiteral("KGM"));
    EXPECT_EQ(fx->dialogs.shown.size(), 2);
}

// Both users open the list with all nine rights granted to level 7, so the clerk's refusal cannot
// come from a missing right.
TEST_F(FormsListTest, OnlyTheDeveloperOpensTheReportDesigner)
{
    for (const TMUser* user : {&clerk, &developer}) {
        grant({1, 2, 3, 4, 5, 6, 7, 8, 9});
        auto w = openList(*user);
        const QString opened = modalsOpenedBy([&] { w->ActionDesignReport->trigger(); }).join(u',');
        EXPECT_EQ(opened, user->IsDeveloper ? QStringLiteral("ReportDesigner") : QString()) << qPrintable(user->KdMUser);
    }
}


// A lost connection found by the list's own reads comes back through the reconnect, and the
// list is read and its actions enabled as if nothing happened.
TEST_F(FormsListTest, AfterALostConnectionTheListKeepsItsRowsAndActions)
{
    // New and Edit depend on these two rights, so they would go off if the rights could not be
    // read again.
    grant({1, 2});
    auto w = openList(clerk);
    ASSERT_TRUE(w->ActionNew->isEnabled());
    const int prompts = fx->prompts;
    killSession(fx->global().Connection->Handle());
    w->ActionMoveNext->trigger();  // the rights are asked again for the new row
    EXPECT_EQ(fx->prompts, prompts + 1);
    EXPECT_TRUE(w->ActionNew->isEnabled());
    EXPECT_TRUE(w->ActionEdit->isEnabled());

    killSession(fx->global().Connection->Handle());
    // The second loss hits the reading of the list, and it too must cost one prompt, not several.
    w->RefreshLocate(QStringLiteral("KdMStn"), QStringLiteral("KG"));
    EXPECT_EQ(fx->prompts, prompts + 2);
    EXPECT_EQ(w->DataSource->rowCount(), 5);
    EXPECT_EQ(w->CurrentField(QStringLiteral("KdMStn")).AsString(), QStringLiteral("KG"));
    EXPECT_TRUE(w->ActionNew->isEnabled());
    EXPECT_TRUE(fx->dialogs.errors().isEmpty());
}

// Alt+U lets another user act in the window: the actions follow that user's rights, the
// status line names him, and a second Alt+U (log-off) gives the window back.
TEST_F(FormsListTest, AnotherUserActsAfterAltUAndLogOffGivesTheWindowBack)
{
    // The clerk starts without rights and level 8 gets all nine, so ActionNew tells whose rights
    // are in force.
    grant({});
    exec("DELETE FROM qosytlevelmanager WHERE IdMLevel = 8");
    for (int r = 1; r <= 9; ++r)
        exec(QStringLiteral("INSERT INTO qosytlevelmanager (IdMLevel, IdMMenuItem, IdMHakAkses) VALUES (8, 101, %1)").arg(r));
    exec(QStringLiteral("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser, IdMLevel, Aktif, Hapus, Pwd) "
                        "VALUES (13, 'CITRA', 'Citra', 8, 1, 0, '%1')").arg(PasswordHash("rahasia")));
    auto w = openList(clerk);
    EXPECT_FALSE(w->ActionNew->isEnabled());

    // The log-in refusing a wrong password stays open until it is closed after the answer.
    auto answerLogIn = [](const QString& name, const QString& password) {
        // Captures by value, because the handler runs when the log-in opens, after answerLogIn has
        // returned and its arguments may be gone.
        whenModal([=](QWidget* modal) {
            modal->findChild<QLineEdit*>("EditUserName")->setText(name);
            modal->findChild<QLineEdit*>("EditPassword")->setText(password);
            QTest::mouseClick(modal->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
        });
    };
    // A wrong password changes nothing.
    answerLogIn("CITRA", "salah");
    w->ActionChangeUser->trigger();
    EXPECT_FALSE(w->ActionNew->isEnabled());
    EXPECT_TRUE(w->LabelChangeUser->text().isEmpty());

    fx->dialogs.clear();
    answerLogIn("CITRA", "rahasia");
    w->ActionChangeUser->trigger();
    EXPECT_TRUE(w->ActionNew->isEnabled());
    EXPECT_EQ(w->LabelChangeUser->text(), "CITRA");

    // Logging off needs no name or password, only the button.
    whenModal([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
    });
    w->ActionChangeUser->trigger();
    EXPECT_FALSE(w->ActionNew->isEnabled());
    EXPECT_TRUE(w->LabelChangeUser->text().isEmpty());

    // A user without any right on the list's menu does not act here at all.
    exec(QStringLiteral("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser, IdMLevel, Aktif, Hapus, Pwd) "
                        "VALUES (14, 'DEDI', 'Dedi', 9, 1, 0, '%1')").arg(PasswordHash("rahasia")));
    fx->dialogs.clear();
    // DEDI gives the right password, but level 9 has no grants, so the refusal comes from the
    // rights and not from the log-in.
    answerLogIn("DEDI", "rahasia");
    w->ActionChangeUser->trigger();
    EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Warning),
              QStringList{"User DEDI tidak mempunyai hak akses pada menu ini."});
    EXPECT_EQ(w->ActiveUser.KdMUser, "ANI");
    EXPECT_TRUE(w->LabelChangeUser->text().isEmpty());
}

}  // namespace
}  // namespace ombrit::test
