/*
 * Checks the path of a value from a query or a row list through TqoDataGridModel to the text and
 * column widths that TqoDataGrid shows. The first tests call the formatting functions directly
 * with a fixed locale, then go through the model's data roles. The later ones put the model in a
 * shown grid and work it as a user would, clicking a title, dragging a border or selecting a row,
 * before checking what is kept. Columns are set before rows, and one test needs a reachable
 * database.
 */
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QSqlQuery>
#include <QSqlError>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/support/TestDatabase.h"

TEST(DataGridModel, FormatsEachFieldTypeLikeTheGrids)
{
    // The locales are passed in, so these texts do not depend on the settings of the machine.
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // One value with its numeric field type and the text expected in each locale.
    struct Case { int type; QVariant value; const char* idText; const char* enText; };
    // Amounts below zero stand in brackets without a minus sign. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so it shows that large integers are not passed through one.
    // Likewise "2.675" must give 2.68: the nearest double lies just below 2.675 and would round to
    // 2.67.
    const Case cases[] = {
        {2, 1, "v", "v"}, {2, 0, "", ""}, {2, -1, "", ""},
        {5, true, "v", "v"}, {5, false, "", ""}, {5, "1", "v", "v"},
        {3, 1234567, "1.234.567", "1,234,567"}, {3, -1500, "(1.500)", "(1,500)"},
        {25, QVariant(qlonglong(9007199254740993LL)), "9.007.199.254.740.993", "9,007,199,254,740,993"},
        {7, "1234567.8950", "1.234.567,90", "1,234,567.90"},  // decimal text, rounded exactly
        {7, "-0.5", "(0,50)", "(0.50)"},
        {8, "2.675", "2,68", "2.68"},
        {6, 1234.5, "1.234,50", "1,234.50"},
        {9, QDate(2026, 1, 5), "05/01/2026", "05/01/2026"},
        {11, QDateTime(QDate(2026, 12, 31), QTime(23, 59)), "31/12/2026", "31/12/2026"},
        {1, "Semen 50 kg", "Semen 50 kg", "Semen 50 kg"},
        {24, "Kas Besar", "Kas Besar", "Kas Besar"},
        {7, QVariant(), "", ""},
    };
    for (const Case& c : cases) {
        // With -1 the number of decimals is left to the field type.
        EXPECT_EQ(TqoDataGridModel::FormatValue(c.value, c.type, -1, id), c.idText) << c.type;
        EXPECT_EQ(TqoDataGridModel::FormatValue(c.value, c.type, -1, en), c.enText) << c.type;
    }
    // A count of 4 overrides the type's two decimals, and the fifth digit rounds up: 1.23456
    // becomes 1,2346.
    EXPECT_EQ(TqoDataGridModel::FormatValue("1.23456", 7, 4, id), "1,2346");
}

// A column's own display format: "#,##0.##" shows up to two decimals, a date format its
// day-first text with the locale's month names; decimal text stays exact to its last digit.
TEST(DataGridModel, AColumnsDisplayFormatAndAlignmentWinOverItsType)
{
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    struct Case { QVariant value; const char* format; const char* text; };
    // With a format of its own a negative number keeps its minus sign instead of brackets, and
    // -7.125 rounds away from zero to -7,13. "##" drops trailing zeros and, for a whole number,
    // the decimal sign too. In the date formats mm is the month and nn the minutes.
    const Case cases[] = {
        {"15000.500000", "#,##0.##", "15.000,5"},
        {"15000.000000", "#,##0.##", "15.000"},
        {"1250.5000", "#,##0.00", "1.250,50"},
        {"-7.125", "#,##0.##", "-7,13"},
        {"123456789012345.67", "#,##0.##", "123.456.789.012.345,67"},
        {QVariant(12), "#,##0", "12"},
        {QDate(2019, 3, 5), "dd/mm/yyyy", "05/03/2019"},
        {QDateTime(QDate(2019, 8, 5), QTime(0, 0)), "dd MMM yyyy", "05 Agu 2019"},
        {QDateTime(QDate(2024, 3, 6), QTime(14, 7)), "dd/mm/yyyy [hh:nn]", "06/03/2024 [14:07]"},
        {QVariant(), "#,##0.##", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TqoDataGridModel::FormatDisplay(c.value, QString::fromLatin1(c.format), id),
                  QString::fromUtf8(c.text))
            << c.format;

    TqoDataGridModel model;
    // Three columns to compare: one with its own format and alignment, one with only a format, and
    // one with neither. The last two have the same type and get the same amounts, so any
    // difference in their text comes from the format.
    model.SetColumns({{"Tanggal", "Tgl", 9, 80, "dd/mm/yyyy", Qt::AlignCenter},
                      {"Kurs", "Kurs", 7, 80, "#,##0.##"},
                      {"Jumlah", "Jml", 7, 80}});
    model.SetRows({{QDate(2019, 3, 15), "14235.567000", "14235.567000"}});
    // No locale is passed here, yet the text must have Indonesian separators.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "14.235,57");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "14.235,57");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Without an alignment of its own a number column is set to the right.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // A whole amount tells the two apart: the format drops the decimals, the type's default keeps
    // two.
    model.SetRows({{QDate(2019, 3, 15), "15000.000000", "15000.000000"}});
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "15.000");
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "15.000,00");
}

namespace {

// Each column gives its title, the query field it shows, the field type and the design width. The
// key column is loaded like the others but is not visible.
QList<TqoDataGridColumn> itemColumns()
{
    TqoDataGridColumn id{"Id", "IdMBrg", 3, 0};
    id.Visible = false;
    return {id,
            {"Kode", "KdMBrg", 1, 80},
            {"Nama", "NmMBrg", 1, 170},
            {"Harga", "Harga", 7, 90},
            {"Aktif", "Aktif", 2, 40}};
}

}  // namespace

TEST(DataGridModel, LoadsARealQueryInItsOrderAndNeverSortsOnATitleClick)
{
    QSqlDatabase db = ombrit::test::openConnection();
    QSqlQuery setup(db);
    // Clears what an interrupted run may have left, since the CREATE would fail on an existing
    // table.
    ASSERT_TRUE(setup.exec("DROP TABLE IF EXISTS tst_items"));
    ASSERT_TRUE(setup.exec("CREATE TABLE tst_items (IdMBrg INT PRIMARY KEY, KdMBrg VARCHAR(20), "
                           "NmMBrg VARCHAR(50), Harga DECIMAL(19,4), Aktif SMALLINT)"));
    // The amounts cover rounding in a large number, a NULL that must show as empty, and 0.005,
    // which must round up to 0,01.
    ASSERT_TRUE(setup.exec("INSERT INTO tst_items VALUES (1, 'B', 'Besi', 987654321.125, 1), "
                           "(2, 'A', 'Atap', NULL, 0), (3, 'C', 'Cat', 0.005, 1)"));
    QSqlQuery q(db);
    // Makes the driver hand over decimals as text, so they are not rounded to a double first. It
    // has to come before exec, as it does not affect a query that is already active.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Descending code gives C, B, A, which is neither the insert order nor an ascending sort, so
    // the row order can only come from the SQL. Row 0 is Cat, row 1 Besi and row 2 Atap.
    ASSERT_TRUE(q.exec("SELECT * FROM tst_items ORDER BY KdMBrg DESC")) << q.lastError().text().toStdString();

    TqoDataGridModel model;
    model.SetColumns(itemColumns());
    ASSERT_TRUE(model.LoadFromQuery(q));
    ASSERT_EQ(model.rowCount(), 3);
    // Fields are found by name whatever the case.
    EXPECT_EQ(model.Value(0, "kdmbrg").toString(), "C");
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "987.654.321,13");
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "0,01");
    EXPECT_EQ(model.data(model.index(2, 3)).toString(), "");
    EXPECT_EQ(model.data(model.index(0, 4)).toString(), "v");
    EXPECT_EQ(model.data(model.index(2, 4)).toString(), "");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Nama");
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    TqoDataGrid grid;
    grid.SetDataModel(&model);
    grid.resize(600, 300);
    grid.show();
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(2), 170);
    // The design widths, the price column widened to its widest amount.
    const QList<int> widths = grid.ColumnWidths();
    // The price width depends on the font, so the list takes it from the result itself and the
    // checks below give it a lower bound. The hidden column reports 0.
    EXPECT_EQ(widths, QList<int>({0, 80, 170, widths[3], 40}));
    // The space a cell leaves on both sides of its text; a column only as wide as the text would
    // cut the amount off.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    EXPECT_GE(widths[3], grid.fontMetrics().horizontalAdvance("987.654.321,13") + margins);
    EXPECT_GT(widths[3], 90);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);

    QSignalSpy clicks(&grid, &TqoDataGrid::TitleClicked);
    QHeaderView* header = grid.horizontalHeader();
    // Ten pixels inside the section, clear of the border, where a press would start a resize
    // instead of a click.
    const QPoint title(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().at(0).toInt(), 1);
    EXPECT_EQ(model.Value(0, 1).toString(), "C");  // still the order the SQL gave

    // Three widths for five columns: the ones not named keep the width they have.
    grid.SetColumnWidths({0, 120, 150});
    EXPECT_EQ(grid.columnWidth(1), 120);
    header->resizeSection(3, 111);  // the user drags a column border
    EXPECT_EQ(grid.ColumnWidths(), QList<int>({0, 120, 150, 111, 40}));
    setup.exec("DROP TABLE tst_items");
}

// A list loaded again gets new rows: as many as before replace the old ones in place, any
// other count resets the model. Either way the grid ends as a reset leaves it: no current row
// or selection, the user's widths and hidden columns kept, number columns fitting the new
// amounts, and the first row made current is a new current row, selected alone.
TEST(DataGridModel, RowsLoadedAgainLeaveTheGridAsAResetDoes)
{
    // Rows of the same count differ only in price between two calls, so any change in the grid
    // comes from the amounts or from the number of rows.
    const auto rowsOf = [](int count, const QString& price) {
        QList<QVector<QVariant>> rows;
        for (int r = 0; r < count; ++r)
            rows.append({r + 1, QStringLiteral("K%1").arg(r, 3, 10, QLatin1Char('0')), QStringLiteral("Barang"), price, 1});
        return rows;
    };
    struct Case { const char* name; int before, after; bool inPlace; };
    const Case cases[] = {{"as many rows", 40, 40, true}, {"fewer rows", 40, 30, false}, {"more rows", 30, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqoDataGridModel model;
        model.SetColumns(itemColumns());
        model.SetRows(rowsOf(c.before, QStringLiteral("1.00")));
        TqoDataGrid grid;
        grid.SetDataModel(&model);
        grid.resize(500, 200);
        grid.show();
        // Scroll range and column widths are settled only once the window is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, 60000));
        grid.horizontalHeader()->resizeSection(2, 133);
        // Selecting the last row scrolls the grid down, so there is a current row, a selection and
        // a scroll position before the second load.
        grid.setCurrentIndex(model.index(c.before - 1, 2));
        ASSERT_GT(grid.verticalScrollBar()->value(), 0);
        const int priceWidth = grid.columnWidth(3);

        // Created after the first load, so the spies count only what the second one signals.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.SetRows(rowsOf(c.after, QStringLiteral("987654321987.125")));
        // An equal count must give one dataChanged and no reset, any other count one reset and no
        // dataChanged.
        EXPECT_EQ(resets.count(), c.inPlace ? 0 : 1);
        EXPECT_EQ(changed.count(), c.inPlace ? 1 : 0);

        ASSERT_EQ(model.rowCount(), c.after);
        EXPECT_EQ(model.data(model.index(c.after - 1, 3)).toString(), "987.654.321.987,13");
        EXPECT_FALSE(grid.currentIndex().isValid());
        EXPECT_FALSE(grid.selectionModel()->hasSelection());
        EXPECT_TRUE(grid.isColumnHidden(0));
        EXPECT_EQ(grid.columnWidth(2), 133);
        // The column was fitted to 1,00 before; it must grow even when the rows were replaced in
        // place and no reset told the grid to measure again.
        EXPECT_GT(grid.columnWidth(3), priceWidth);
        EXPECT_GE(grid.columnWidth(3), grid.fontMetrics().horizontalAdvance("987.654.321.987,13"));

        QSignalSpy current(grid.selectionModel(), &QItemSelectionModel::currentRowChanged);
        grid.setCurrentIndex(model.index(0, 0));
        EXPECT_EQ(current.count(), 1);
        EXPECT_EQ(grid.selectionModel()->selectedRows(), QModelIndexList({model.index(0, 0)}));
    }
}
