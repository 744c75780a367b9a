/*
 * Checks the browse window by driving its real widgets and comparing the SQL it builds, the rows
 * it loads and the pick it hands back. A test creates the window, sets its filter and condition
 * fields, then shows it, because showing is what turns those fields into the first query. From
 * there it triggers actions, clicks buttons or calls the timer handler, and reads the result from
 * the query text, the row count or the selection fields. With a target data set, picks are
 * appended to it and the window stays open; without one, a single pick closes it. The last test
 * covers the filter kinds alone and needs no window.
 */
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "forms/qoListParts.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/forms_list/FormsListFixture.h"

namespace ombrit::test {
namespace {

// The whole FROM clause as the window is expected to write it. Tests compare complete SQL strings
// with it, so its spaces and line breaks count as much as its words. The inner query already drops
// rows with Hapus set, which is why no test repeats that condition.
const QString From = QStringLiteral(
    "FROM ( SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate\n  FROM qoINMStn\n WHERE Hapus = 0 ) MStn\n");

class BrowseTest : public FormsListTest {
protected:
    // Returns the window set up but not yet shown, so a test can still change filter texts and
    // conditions before the first query. The caller owns the window and keeps the target; tests
    // declare the target first so that it is destroyed after the window.
    std::unique_ptr<TFormqoBrowse> browse(TqoMemDataSet* target = nullptr)
    {
        auto b = std::make_unique<TFormqoBrowse>(nullptr, &fx->global(), target, false);
        SetUpStnBrowse(*b);
        return b;
    }
};

// A master's lookup from its table: hidden id, code, name, the table's own columns, note;
// filtered by name; made on the first call, kept, and gone with the slot that keeps it.
TEST_F(BrowseTest, MasterLookupIsSetUpFromTheTableAndKept)
{
    // The owner outlives the inner block, so when the window disappears at the block's end it is
    // the lookup that removed it, not its parent.
    QWidget owner;
    auto* table = new TDBTestStn(&owner, &fx->global());
    QPointer<TFormqoBrowse> made;
    {
        TqoMasterLookup lookup;
        made = lookup.Get(*table, QStringLiteral("SELECT * FROM qoINMStn"),
                          {{QStringLiteral("Dibuat"), QStringLiteral("TglCreate"), 9, 90}}, 2);
        ASSERT_TRUE(made);
        // The second call passes other SQL and no columns, yet gets the same window back: the
        // arguments count only on the call that creates it.
        EXPECT_EQ(lookup.Get(*table, QStringLiteral("SELECT 1"), {}), made.data());
        EXPECT_EQ(made->parent(), &owner);
        EXPECT_EQ(made->Global, &fx->global());
        EXPECT_EQ(made->FromText, QStringLiteral("( SELECT * FROM qoINMStn ) MStn"));
        QStringList columns;
        for (int i = 0; i < made->Fields.Count(); ++i) {
            const TGridExField* c = made->Fields.Items(i);
            // Flattens a column to caption:field:type:width:visible, so one list comparison covers
            // the columns and their order. The hidden id, for example, reads "Id:IdMStn:3:0:0".
            columns << QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(c->Caption, c->FieldName)
                           .arg(c->DataType)
                           .arg(c->Width)
                           .arg(c->Visible);
        }
        EXPECT_EQ(columns, (QStringList{"Id:IdMStn:3:0:0", "Kode:KdMStn:1:80:1",
                                        "Nama:NmMStn:1:170:1", "Dibuat:TglCreate:9:90:1",
                                        "Keterangan:Keterangan:1:200:1"}));
        EXPECT_EQ(made->IdFieldName, QStringLiteral("IdMStn"));
        EXPECT_EQ(made->KodeFieldName, QStringLiteral("KdMStn"));
        EXPECT_EQ(made->NamaFieldName, QStringLiteral("NmMStn"));
        EXPECT_EQ(made->DefaultFilterFieldIdx, 1);
        EXPECT_EQ(made->DefaultOrderFieldIdx, 2);
    }
    // The guarded pointer turns null by itself when the window is deleted, so this is a check for
    // deletion and not merely for hiding.
    EXPECT_FALSE(made);
}

TEST_F(BrowseTest, APickFiltersByTheCallersTextAndEnterTakesTheFirstRow)
{
    auto b = browse();
    b->DefaultFilterFieldIdx = 1;  // the name
    b->FilterText = QStringLiteral("ra");
    b->Where2Text = QStringLiteral("Aktif = 1");
    b->show();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Browse"));
    EXPECT_EQ(b->FilterRows[0]->EditTextKey->text(), QStringLiteral("ra"));
    // The fixed condition comes first and the user's filter follows in its own parentheses, so the
    // filter can only narrow the fixed condition.
    EXPECT_EQ(b->Query->SQL(), QStringLiteral("SELECT *\n") + From +
                                   QStringLiteral("WHERE Aktif = 1\n AND ( (NmMStn LIKE '%ra%' ESCAPE '!'))\n"
                                                  "LIMIT 0, 50\n"));
    EXPECT_EQ(b->LabelFound->text(), QStringLiteral("Found : 2 Records"));  // Kilogram, Gram

    b->CheckBoxDoOrder->setChecked(true);  // ordering applies only while ticked, and reloads
    EXPECT_TRUE(b->ComboBoxOrderField->isEnabled());
    EXPECT_TRUE(b->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Asc\nLIMIT 0, 50\n")));
    // Grid columns count the hidden id, so column 1 is the code here, whereas filter index 1 above
    // is the name because the filter's field list starts at the code.
    b->TitleClick(1);  // the order column again: the direction flips
    EXPECT_TRUE(b->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Desc\nLIMIT 0, 50\n")));

    b->ActionOnEnter->trigger();
    EXPECT_TRUE(b->Selected);
    // Follows from the descending order: of the two rows found, KG sorts above GR and is therefore
    // the first row that Enter takes. Ascending order would have given Gram.
    EXPECT_EQ(b->SelectedKode, QStringLiteral("KG"));
    EXPECT_EQ(b->SelectedNama, QStringLiteral("Kilogram"));
    EXPECT_FALSE(b->isVisible());
}

TEST_F(BrowseTest, EscListsWithTheFixedConditionsOnlyWrappedBeforeTheLimit)
{
    auto b = browse();
    b->WhereText = QStringLiteral("Aktif = 1");
    b->Where2Text = QStringLiteral("IdMStn > 1");
    b->FilterText = QStringLiteral("zzz");
    b->show();
    EXPECT_EQ(b->LabelFound->text(), QStringLiteral("Found : 0 Records"));
    // Refresh discards the filter text but keeps WhereText and Where2Text, so the list goes from
    // no rows for "zzz" to the three that meet both fixed conditions.
    b->ActionRefresh->trigger();
    EXPECT_EQ(b->Query->SQL(), QStringLiteral("(SELECT *\n") + From +
                                   QStringLiteral("WHERE Aktif = 1\n AND IdMStn > 1\n) LIMIT 0, 50"));
    EXPECT_EQ(b->DataSource->rowCount(), 3);
    EXPECT_TRUE(b->FilterRows[0]->EditTextKey->text().isEmpty());

    // Two rows, always joined by AND; a date column of the lookup is a date filter, and the
    // empty text of the first row adds no condition.
    b->AddFilter();
    choose(b->FilterRows[1]->ComboBoxField, QStringLiteral("Tgl Create"));
    EXPECT_EQ(b->FilterRows[1]->Kind, TqoFilterKind::Date);
    // The date typed as a sheet gives it, taken when the field is left.
    QDateEdit* day = b->FilterRows[1]->DateTimePickerKey;
    // Selecting everything first makes the typed date replace the one shown; the Tab afterwards
    // leaves the field, which is when the new date counts.
    day->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(day, QStringLiteral("2024-03-06"));
    QTest::keyClick(day, Qt::Key_Tab);
    EXPECT_EQ(day->date(), QDate(2024, 3, 6));
    // Zero means no limit: the expected query below ends without a LIMIT clause.
    b->EditMaxRecords->setText(QStringLiteral("0"));
    // Calling the handler by hand runs out the typing delay without real waiting; the new date and
    // limit reach the query only after it.
    for (int i = 0; i < 3; ++i)
        b->TimerTimer();
    // One day becomes a half-open range, from midnight of the 6th up to but excluding midnight of
    // the 7th, so a row created at any time on the 6th matches.
    EXPECT_EQ(b->Query->SQL(), QStringLiteral("SELECT *\n") + From +
                                   QStringLiteral("WHERE Aktif = 1\n AND IdMStn > 1\n AND ( (TglCreate >= '2024-03-06 00:00:00' AND "
                                                  "TglCreate < '2024-03-07 00:00:00'))\n"));
    EXPECT_EQ(b->LabelFound->text(), QStringLiteral("Found : 1 Record"));  // Gram
}

TEST_F(BrowseTest, TenFilterRowsAtMostAndOneAtLeast)
{
    auto b = browse();
    b->show();
    const int height = b->PanelSearch->height();
    for (int i = 0; i < 12; ++i)
        b->ButtonAddFilter->click();
    EXPECT_EQ(b->FilterRows.size(), 10);
    // The window starts with one row, so twelve clicks would make thirteen, but the cap stops at
    // ten. Nine rows were added at 26 pixels each, so the panel is 234 pixels taller.
    EXPECT_EQ(b->PanelSearch->height(), height + 9 * 26);
    // Row controls are named by a zero-based number, so the tenth row's box ends in 9. It must
    // exist before its text is read.
    ASSERT_NE(b->findChild<QComboBox*>(QStringLiteral("ComboBoxField9")), nullptr);
    EXPECT_EQ(b->findChild<QComboBox*>(QStringLiteral("ComboBoxField9"))->currentText(), QStringLiteral("Kode"));
    // Nine of the twelve clicks remove a row; the other three leave the last row standing, and the
    // panel returns to its starting height.
    for (int i = 0; i < 12; ++i)
        b->ButtonDeleteFilter->click();
    EXPECT_EQ(b->FilterRows.size(), 1);
    EXPECT_EQ(b->PanelSearch->height(), height);
}

// Every named control of the filter panel lies inside it and over no other, with one filter
// row and with three.
TEST_F(BrowseTest, TheFilterPanelsControlsLieInsideItSideBySide)
{
    auto b = browse();
    b->show();
    for (int rows : {1, 3}) {
        while (b->FilterRows.size() < rows)
            b->ButtonAddFilter->click();
        // Only direct children share the panel's coordinates, so only their geometries can be
        // compared with its rectangle and with one another. Controls without a name or hidden
        // within the panel are left out.
        QList<QWidget*> shown;
        for (QWidget* w : b->PanelSearch->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->objectName().isEmpty() && w->isVisibleTo(b->PanelSearch))
                shown << w;
        // Guards the loops below, which would pass without checking anything if the list were
        // empty.
        ASSERT_GE(shown.size(), 10);
        const QLabel* label = b->findChild<QLabel*>(QStringLiteral("LabelMaxRecord"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(shown.contains(label));
        EXPECT_EQ(label->text(), QStringLiteral("Max records"));
        for (QWidget* w : shown) {
            EXPECT_TRUE(b->PanelSearch->rect().contains(w->geometry()))
                << rows << " rows: " << w->objectName().toStdString();
            for (QWidget* other : shown)
                if (other != w)
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << rows << " rows: " << w->objectName().toStdString() << " over "
                        << other->objectName().toStdString();
        }
        // The row limit's caption stands on the bottom strip, just left of its box.
        EXPECT_EQ(label->y(), b->EditMaxRecords->y());
        EXPECT_LT(label->geometry().right(), b->EditMaxRecords->x());
    }
}

TEST_F(BrowseTest, ClosingWithoutAPickKeepsTheTypedText)
{
    auto b = browse();
    // This text doubles as the result when nothing is picked: closing leaves "abc" in SelectedKode
    // while Selected stays false, so a caller must test Selected before treating the code as a
    // real row.
    b->FilterText = QStringLiteral("abc");
    b->show();
    b->ActionClose->trigger();
    EXPECT_FALSE(b->Selected);
    EXPECT_EQ(b->SelectedKode, QStringLiteral("abc"));

    // Enter on an empty list closes with nothing selected.
    b->FilterText = QStringLiteral("zzz");
    // The same window is shown a second time, and the changed FilterText is applied again on
    // showing.
    b->show();
    ASSERT_EQ(b->DataSource->rowCount(), 0);
    b->ActionOnEnter->trigger();
    EXPECT_FALSE(b->Selected);
    EXPECT_FALSE(b->isVisible());
}

TEST_F(BrowseTest, MultiSelectAppendsEachCodeOnce)
{
    TqoMemDataSet target;
    target.AddField(QStringLiteral("IdMStn"), TqoFieldKind::Integer);
    target.AddField(QStringLiteral("KdMStn"), TqoFieldKind::String);
    auto b = browse(&target);
    b->TargetIdFieldName = QStringLiteral("IdMStn");
    b->TargetKodeFieldName = QStringLiteral("KdMStn");
    b->show();
    ASSERT_TRUE(b->ActionSelectAll->isVisible());
    // Ordering by code puts BOX, with id 5, on the first row, so the values checked below are
    // predictable.
    b->CheckBoxDoOrder->setChecked(true);
    b->ActionOnEnter->trigger();
    // The second Enter on the same row must add nothing, hence one record after two picks.
    b->ActionOnEnter->trigger();
    EXPECT_TRUE(b->isVisible());
    ASSERT_EQ(target.RecordCount(), 1);
    EXPECT_EQ(target.FieldByName(QStringLiteral("KdMStn")).AsString(), QStringLiteral("BOX"));
    EXPECT_EQ(target.FieldByName(QStringLiteral("IdMStn")).AsInteger(), 5);
    // Moves off the first row so the last check can tell that Select All leaves the current row
    // alone. BOX is already in the target, so four more records bring it to five.
    b->DBGrid->setCurrentIndex(b->DataSource->index(2, 1));
    b->ActionSelectAll->trigger();
    EXPECT_EQ(target.RecordCount(), 5);
    EXPECT_EQ(b->DBGrid->currentIndex().row(), 2);
}

// Ctrl+A where the focus starts, in the filter box, runs Select All; without a target
// (single pick) it stays the box's own select-all.
TEST_F(BrowseTest, CtrlAInTheFilterBoxSelectsAllRowsWhenManyArePicked)
{
    for (bool many : {true, false}) {
        SCOPED_TRACE(many ? "multi-select" : "single pick");
        TqoMemDataSet target;
        target.AddField(QStringLiteral("IdMStn"), TqoFieldKind::Integer);
        target.AddField(QStringLiteral("KdMStn"), TqoFieldKind::String);
        auto b = browse(many ? &target : nullptr);
        b->TargetIdFieldName = QStringLiteral("IdMStn");
        b->TargetKodeFieldName = QStringLiteral("KdMStn");
        showActive(b.get());
        QLineEdit* box = b->FilterRows.first()->EditTextKey;
        ASSERT_TRUE(box->hasFocus());
        box->setText(QStringLiteral("B"));
        // Clears any selection, so that whatever is selected afterwards can only come from the key
        // press.
        box->deselect();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(target.RecordCount(), many ? b->DataSource->rowCount() : 0);
        // Without this, an empty list would let the multi-select case pass with zero records equal
        // to zero rows.
        EXPECT_GT(b->DataSource->rowCount(), 0);
        EXPECT_EQ(box->selectedText(), many ? QString() : QStringLiteral("B"));
        EXPECT_EQ(box->text(), QStringLiteral("B"));
    }
}

TEST_F(BrowseTest, TheLayoutKeepsOrderLimitAndWidths)
{
    {
        // The inner block closes and destroys the first window before the stored layout is read
        // and a second window is created from it.
        auto b = browse();
        EXPECT_EQ(b->objectName(), QStringLiteral("FormqoBrowse"));
        b->show();
        b->CheckBoxDoOrder->setChecked(true);
        b->EditMaxRecords->setText(QStringLiteral("3"));
        b->DBGrid->setColumnWidth(1, 99);
        b->resize(700, 500);
        b->ActionClose->trigger();
    }
    // The layout is stored under the window's object name with an underscore in front, so renaming
    // the object would lose saved layouts.
    const TqoWindowLayout saved = TqoLayoutFile().ReadLayout(QStringLiteral("_FormqoBrowse"));
    EXPECT_TRUE(saved.DoOrder);
    EXPECT_EQ(saved.MaxRecords, 3);
    EXPECT_EQ(saved.ColWidths.value(1), 99);
    EXPECT_EQ(saved.ColWidths.value(0), 0);  // the hidden Id column keeps its width
    EXPECT_EQ(saved.Width.value_or(0), 700);

    auto b = browse();
    // Checked before show, so the size is already restored while the window is being created and
    // set up.
    EXPECT_EQ(b->size(), QSize(700, 500));
    b->show();
    EXPECT_TRUE(b->CheckBoxDoOrder->isChecked());
    EXPECT_TRUE(b->ComboBoxOrderField->isEnabled());
    EXPECT_EQ(b->EditMaxRecords->text(), QStringLiteral("3"));
    EXPECT_EQ(b->DBGrid->columnWidth(1), 99);
    for (int i = 0; i < 3; ++i)  // the stored limit reloads after the typing delay
        b->TimerTimer();
    EXPECT_TRUE(b->Query->SQL().endsWith(QStringLiteral("ORDER BY KdMStn Asc\nLIMIT 0, 3\n")));
    EXPECT_EQ(b->DataSource->rowCount(), 3);
}

// Pins the mapping from column type numbers to filter kinds. Both functions must agree on the
// types in the table, with 0 falling back to Text; type 25 is where they part, a number in the
// list but text in the lookup.
TEST(FilterKinds, LookupAndListDifferOnlyOnLargeIntegers)
{
    const std::pair<int, TqoFilterKind> kinds[] = {
        {1, TqoFilterKind::Text},     {2, TqoFilterKind::YesNo},  {3, TqoFilterKind::Number},
        {5, TqoFilterKind::YesNo},    {6, TqoFilterKind::Number}, {7, TqoFilterKind::Number},
        {8, TqoFilterKind::Number},   {9, TqoFilterKind::Date},   {11, TqoFilterKind::Date},
        {24, TqoFilterKind::Text},    {0, TqoFilterKind::Text}};
    for (const auto& [type, kind] : kinds) {
        EXPECT_EQ(qoFilter::ListKind(type), kind) << type;
        EXPECT_EQ(qoFilter::BrowseKind(type), kind) << type;
    }
    EXPECT_EQ(qoFilter::ListKind(25), TqoFilterKind::Number);
    EXPECT_EQ(qoFilter::BrowseKind(25), TqoFilterKind::Text);
    // The comparison is by position as well as content, so reordering the operators fails here
    // too.
    EXPECT_EQ(qoFilter::Operators(TqoFilterKind::Text),
              (QStringList{"<", "<=", "=", ">=", ">", "<>", "Diawali dengan", "Mengandung"}));
    EXPECT_EQ(qoFilter::Operators(TqoFilterKind::YesNo), QStringList{"="});
}

}  // namespace
}  // namespace ombrit::test
