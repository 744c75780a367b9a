// F2 saves what the window shows: a value typed and saved with the focus still in its field is
// stored as typed, with what follows from it worked out, or refused in words naming the field,
// the input left in the window. Through the registered lists' entry windows, as a clerk types.
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/qoModules.h"
#include "forms/qoEntryForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoMasterForm.h"
#include "forms/qoPricedDocInputForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDecimalText.h"
#include "platform/ui/qoTextLimit.h"
#include "platform/ui/qoTypedDate.h"
#include "shell/MainFormRegistry.h"
#include "tests/inventory_lists/ListFixture.h"
#include "tests/support/EntryLines.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class SaveWhatIsShown : public InventoryListFixture {
protected:
    void SetUp() override
    {
        RegisterEveryModule();
        InventoryListFixture::SetUp();
        for (const char* t : {"qoARTPenawaran", "qoARTPenawaranD", "qoARTSO", "qoARTSOD", "qoARTRJual", "qoARTRJualD",
                              "qoAPTPO", "qoAPTPOD", "qoARMSales", "qoSYCounter"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales Satu', 1)"));
        // Sold again and again without being bought: no question about its stock.
        ASSERT_TRUE(exec("UPDATE qoINMBrg SET HasStock = 0"));
    }

    // The list of Menu, when the menu has a list with an entry window.
    std::unique_ptr<QDialog> listOf(int Menu)
    {
        const TMainWindowFactory factory = MainWindowFactory(Menu);
        if (!factory) return nullptr;
        std::unique_ptr<QDialog> window(factory({nullptr, &g, &dev, Menu, false}));
        auto* list = qobject_cast<TFormqoMaster*>(window.get());
        return list && list->OpenEntry ? std::move(window) : nullptr;
    }

    // Runs Act in List's entry window for a new row.
    static void inNewEntry(QDialog* List, const std::function<void(TFormqoEntry*)>& Act)
    {
        inEntry(List, 0, 1, Act);
    }

    // Runs Act in List's entry window on row Id in Mode.
    static void inEntry(QDialog* List, int Id, int Mode, const std::function<void(TFormqoEntry*)>& Act)
    {
        whenModalIs<TFormqoEntry>([&](TFormqoEntry* entry) {
            Act(entry);
            // Closed without the close question, whatever was typed.
            if (entry->isVisible()) entry->done(QDialog::Rejected);
        });
        modalsOpenedBy([&] { static_cast<TFormqoMaster*>(List)->OpenEntry(Id, Mode); });
    }

    // What a clerk gives a new record before the field under test: each empty lookup field the
    // first live row of its master, each empty name or code a text of its own, and a document
    // with lines of items one line of PAKU.
    void fill(TFormqoEntry* w, QWidget* Except)
    {
        for (TqoLookupField* f : w->findChildren<TqoLookupField*>())
            if (f->Table && f->Edit != Except && f->Edit->text().isEmpty() && f->Edit->isEnabled() && !f->Edit->ReadOnly()) {
                const TqoTableInfo& info = f->Table->Info;
                QString where = info.Scope.isEmpty() ? QStringLiteral("1 = 1") : info.Scope;
                if (info.SoftDelete) where += QStringLiteral(" AND Hapus = 0");
                if (info.HasAktif) where += QStringLiteral(" AND Aktif = 1");
                const QVariant code = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                                 .arg(info.KodeField, info.Table, where, info.IdField));
                if (code.isValid()) f->Take(code.toString());
            }
        for (const auto& [editor, column] : w->ColumnEditors()) {
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (line && line != Except && line->text().isEmpty() && !line->isReadOnly())
                line->setText(QStringLiteral("Q%1").arg(++texts_));
        }
        auto* doc = dynamic_cast<TFormqoTransInput*>(w);
        if (!doc || !doc->DataSource || !doc->ClientDataSet->IsEmpty()) return;
        QStringList fields;
        for (const TqoGridColumn& c : doc->DataSource->Columns()) fields << c.FieldName;
        if (!fields.contains(QStringLiteral("KdMBrg"))) return;
        TypeLine(*doc, {{"KdMBrg", "PAKU"}});
        if (fields.contains(QStringLiteral("Qty"))) TypeCells(*doc, {{"Qty", "2"}});
        if (fields.contains(QStringLiteral("HrgStn"))) TypeCells(*doc, {{"HrgStn", "50000"}});
        doc->ClientDataSet->Post();
    }

    // The bound row of a window that saved, column by column.
    static QSqlRecord savedRow(TFormqoEntry* w)
    {
        const TqoRecordBinding& b = w->Binding();
        if (!b.Table || !b.Id || *b.Id == 0) return {};
        QSqlQuery q(openConnection());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                        .arg(b.Table->Info.Table, b.Table->Info.IdField)
                        .arg(*b.Id)) ||
            !q.next())
            return {};
        return q.record();
    }

    // Runs Act in a new document of the priced list Menu, filled with one line of 2 x 50.000.
    void inNewPricedDocument(int Menu, const std::function<void(TFormqoEntry*, TFormqoPricedDocInput*)>& Act)
    {
        const std::unique_ptr<QDialog> list = listOf(Menu);
        ASSERT_TRUE(list);
        inNewEntry(list.get(), [&](TFormqoEntry* w) {
            auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
            ASSERT_NE(doc, nullptr);
            fill(w, nullptr);
            ASSERT_EQ(doc->Calc->Totals.Bruto, Currency(100000));
            Act(w, doc);
        });
    }

    int texts_ = 0;
};

// The editors a clerk types into, in a fixed order: numbers, dates and the texts of the
// window's own columns (not a code that names another row, not a grid's cell), writable.
QList<QWidget*> editorsOf(TFormqoEntry* w)
{
    QList<QWidget*> out;
    QList<QWidget*> columns;
    for (const auto& [editor, column] : w->ColumnEditors()) columns << editor;
    for (QWidget* e : w->findChildren<QWidget*>()) {
        if (e->window() != w || qobject_cast<TqoLookupField*>(e->parentWidget())) continue;
        bool inGrid = false;
        for (QWidget* p = e->parentWidget(); p && p != w; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<QAbstractItemView*>(p);
        if (inGrid || e->isHidden()) continue;
        if (auto* n = qobject_cast<TqoNumberEdit*>(e); n && !n->ReadOnly()) out << e;
        else if (auto* d = qobject_cast<QDateTimeEdit*>(e); d && d->isEnabled()) out << e;
        else if (auto* t = qobject_cast<TqoEdit*>(e); t && columns.contains(e) && !t->ReadOnly() && t->text() != QStringLiteral("<Auto Generate>")) out << e;
        else if (auto* m = qobject_cast<TqoMemo*>(e); m && columns.contains(e) && !m->ReadOnly()) out << e;
    }
    return out;
}

// Shows the page Editor stands on.
void showPageOf(QWidget* Editor)
{
    for (QWidget* w = Editor; w; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
    QApplication::processEvents();
}

QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Types Text into Editor as a clerk does: entered, what stood there selected and typed over.
void typeInto(QWidget* Editor, const QString& Text)
{
    Editor->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();  // a date editor selects its day on entry
    if (auto* line = qobject_cast<QLineEdit*>(Editor)) line->selectAll();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(Editor)) memo->selectAll();
    QTest::keyClicks(Editor, Text);
}

// The seven priced documents' lists, by menu.
struct TPricedWindow {
    int menu;
    const char* window;
};
constexpr TPricedWindow kPricedWindows[] = {{211, "purchase order"}, {212, "purchase invoice"},
                                            {213, "purchase return"}, {311, "quotation"},
                                            {312, "sales order"},     {313, "sales invoice"},
                                            {314, "sales return"}};

// The header figures a priced document shows: DiscP DiscV DPP PPNP PPNV Netto.
QString shownFigures(const TFormqoPricedDocInput* doc)
{
    const TItemTotals& t = doc->Calc->Totals;
    QString row;
    for (const Currency& c : {doc->EditDiscP->CurrencyValue(), doc->EditDiscV->CurrencyValue(), t.DPP,
                              doc->EditPPNP->CurrencyValue(), doc->EditPPNV->CurrencyValue(), t.Netto})
        row += QString::number(c.toDouble(), 'f', 2) + u' ';
    return row;
}

}  // namespace

// Disc (%) typed and F2 pressed with the cursor still in it: the document is saved with the
// discount and the totals that follow it (before, at the amount before the discount).
// 2 x 50.000 = 100.000, 10 % off: DPP 90.000, PPN 11 % 9.900, Netto 99.900.
TEST_F(SaveWhatIsShown, HeaderDiscountTypedAndSavedInItsFieldIsStored)
{
    const struct {
        int menu;
        const char* window;
    } windows[] = {{211, "purchase order"}, {212, "purchase invoice"}, {311, "quotation"},
                   {312, "sales order"},    {313, "sales invoice"},    {314, "sales return"}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        bool saved = false;
        QString row;
        const std::unique_ptr<QDialog> list = listOf(c.menu);
        ASSERT_TRUE(list);
        inNewEntry(list.get(), [&](TFormqoEntry* w) {
            auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
            ASSERT_NE(doc, nullptr);
            fill(w, nullptr);
            typeInto(doc->EditDiscP, QStringLiteral("10"));
            f.dialogs.clear();
            QTest::keyClick(doc->EditDiscP, Qt::Key_F2);
            saved = !w->isVisible();
            const QSqlRecord r = savedRow(w);
            for (const char* col : {"DiscP", "DiscV", "DPP", "PPNV", "Netto"})
                row += QString::number(r.value(QLatin1String(col)).toDouble(), 'f', 2) + u' ';
        });
        EXPECT_TRUE(saved) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
        EXPECT_EQ(row, QStringLiteral("10.00 10000.00 90000.00 9900.00 99900.00 "));
    }
}

// A discount or tax typed as an amount in the header of every priced document of both sides,
// saved with F2 at once or after Tab: stored as typed with its percent worked out (the row
// read back), or, on a total of 0 that cannot carry it, refused in words naming the field,
// the amount kept there with the focus and nothing saved. Before, an amount on a total of 0
// was stored as 0 without a word. Lines of 2 x 50.000; the total of 0 is a line given away
// whole (Disc (%) 100).
TEST_F(SaveWhatIsShown, AHeaderAmountTypedIsStoredAsTypedOrRefusedInWords)
{
    const struct {
        int menu;
        const char* window;
    } windows[] = {{211, "purchase order"}, {212, "purchase invoice"}, {213, "purchase return"},
                   {311, "quotation"},      {312, "sales order"},      {313, "sales invoice"},
                   {314, "sales return"}};
    const struct {
        const char* why;
        bool zero;
        const char* field;
        const char* typed;
        const char* row;      // DiscP DiscV DPP PPNP PPNV Netto as saved; none when refused
        const char* refusal;
    } cases[] = {
        {"a discount amount makes its percent", false, "EditDiscV", "2500",
         "2.50 2500.00 97500.00 11.00 10725.00 108225.00 ", nullptr},
        {"a tax amount makes its percent", false, "EditPPNV", "5000", "0.00 0.00 100000.00 5.00 5000.00 105000.00 ",
         nullptr},
        {"a discount amount on a total of 0 is more than it", true, "EditDiscV", "2500", nullptr,
         "Disc (Rp) harus lebih kecil dari atau sama dengan Bruto."},
        {"a tax amount on a tax base of 0 taxes nothing", true, "EditPPNV", "5000", nullptr,
         "PPN (Rp) harus 0 karena DPP 0."},
        {"a discount amount of 0 on a total of 0 is stored", true, "EditDiscV", "0",
         "0.00 0.00 0.00 11.00 0.00 0.00 ", nullptr},
    };
    for (const auto& d : windows)
        for (const auto& c : cases)
            for (const bool tab : {false, true}) {
                SCOPED_TRACE(std::string(d.window) + ": " + c.why + (tab ? ", after Tab" : ", F2 at once"));
                const std::unique_ptr<QDialog> list = listOf(d.menu);
                ASSERT_TRUE(list);
                inNewEntry(list.get(), [&](TFormqoEntry* w) {
                    auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
                    ASSERT_NE(doc, nullptr);
                    fill(w, nullptr);
                    if (c.zero) {
                        TypeCells(*doc, {{"DiscP", "100"}});
                        ASSERT_TRUE(doc->ClientDataSet->Post());
                        ASSERT_EQ(doc->Calc->Totals.Bruto, Currency());
                    }
                    auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(c.field));
                    ASSERT_NE(editor, nullptr);
                    typeInto(editor, QLatin1String(c.typed));
                    if (tab) {
                        QTest::keyClick(editor, Qt::Key_Tab);
                        ASSERT_NE(QApplication::focusWidget(), editor);
                    }
                    f.dialogs.clear();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                    const QStringList told = f.dialogs.texts(TqoDialogService::Warning);
                    if (c.refusal) {
                        ASSERT_TRUE(w->isVisible());
                        EXPECT_EQ(told, QStringList{QLatin1String(c.refusal)});
                        EXPECT_EQ(QApplication::focusWidget(), editor);
                        EXPECT_EQ(editor->CurrencyValue(), Currency::parse(QString::fromLatin1(c.typed)).value());
                        EXPECT_TRUE(savedRow(w).isEmpty());
                        return;
                    }
                    ASSERT_FALSE(w->isVisible()) << told.join(" | ").toStdString();
                    const QSqlRecord r = savedRow(w);
                    QString row;
                    for (const char* col : {"DiscP", "DiscV", "DPP", "PPNP", "PPNV", "Netto"})
                        row += QString::number(r.value(QLatin1String(col)).toDouble(), 'f', 2) + u' ';
                    EXPECT_EQ(row, QLatin1String(c.row));
                });
            }
}

// A discount or tax the clerk typed in the header of every priced document, as a percent or
// as an amount: the one typed last of its pair keeps its value whatever is done after it to
// the lines (added, changed, deleted; Bruto to 0 and back) and to the other pair, and what
// follows from it is worked out again; no figure the clerk did not type shows below 0; where
// the typed one no longer holds, F2 refuses naming it and saves nothing. What is saved is read
// back from the row and from the window opened again, against figures worked out by hand; a
// document opened again and edited keeps the one typed as lines change, as the document keeps
// it, even an amount that is a whole share of its percent (one stored by an earlier build, which
// kept no word of it, is read as before: an amount its percent does not give back was typed).
// Before, a document opened again took such an amount for its percent. Before that, every change of
// lines worked the amounts out from the percents: a
// Disc typed on a Bruto of 0 was saved as 0 once a line came, and a PPN typed on it showed a
// percent below 0. Each case starts from one line of 2 x 50.000 (Bruto 100.000, PPN 11 %).
TEST_F(SaveWhatIsShown, AFigureTypedInTheHeaderKeepsItsValueWhateverFollows)
{
    const struct {
        int menu;
        const char* window;
    } windows[] = {{211, "purchase order"}, {212, "purchase invoice"}, {213, "purchase return"},
                   {311, "quotation"},      {312, "sales order"},      {313, "sales invoice"},
                   {314, "sales return"}};
    enum Act { Type, AddLine, SetQty, SetPrice, DeleteLine };
    struct Step {
        Act act;
        const char* a = nullptr;  // the editor typed into, or the first line's quantity or price
        const char* b = nullptr;  // the text typed, or the price of a line added
    };
    // What F2 does: the row saved (DiscP DiscV DPP PPNP PPNV Netto), or the words that refuse
    // and the editor they name, which keeps the focus.
    struct Outcome {
        const char* row = nullptr;
        QString refusal;
        const char* refused = nullptr;
    };
    const auto saved = [](const char* Row) { return Outcome{Row, {}, nullptr}; };
    const auto refused = [](const QString& Words, const char* Editor) { return Outcome{nullptr, Words, Editor}; };
    const QString discAbove = QStringLiteral("Disc (Rp) harus lebih kecil dari atau sama dengan Bruto.");
    const struct Case {
        const char* why;
        std::vector<Step> steps;
        Outcome outcome;
        std::vector<Step> again;  // in the saved document opened again; none: only read
        Outcome againOutcome;
        // Stored by an earlier build, which kept no word of which figure was typed.
        bool earlier = false;
    } cases[] = {
        {"a Disc amount typed on a Bruto of 0 stays when a line comes",
         {{DeleteLine}, {Type, "EditDiscV", "5000"}, {AddLine, "2", "50000"}},
         saved("5.00 5000.00 95000.00 11.00 10450.00 105450.00 ")},
        {"a Disc and a PPN amount typed on a Bruto of 0 both stay when a line comes (700 of 95.000: 0,74 %)",
         {{DeleteLine}, {Type, "EditDiscV", "5000"}, {Type, "EditPPNV", "700"}, {AddLine, "2", "50000"}},
         saved("5.00 5000.00 95000.00 0.74 700.00 95700.00 ")},
        {"a Disc amount typed stays when the line's price changes (3.000 of 80.000: 3,75 %)",
         {{Type, "EditDiscV", "3000"}, {SetPrice, "40000"}}, saved("3.75 3000.00 77000.00 11.00 8470.00 85470.00 ")},
        {"a Disc percent typed stays when a line comes; its amount follows, opened again too",
         {{Type, "EditDiscP", "10"}, {AddLine, "1", "20000"}},
         saved("10.00 12000.00 108000.00 11.00 11880.00 119880.00 "), {{AddLine, "1", "20000"}},
         saved("10.00 14000.00 126000.00 11.00 13860.00 139860.00 ")},
        {"an amount typed after the percent is the typed one (7.000 of 120.000: 5,83 %), opened again too",
         {{Type, "EditDiscP", "10"}, {Type, "EditDiscV", "7000"}, {AddLine, "1", "20000"}},
         saved("5.83 7000.00 113000.00 11.00 12430.00 125430.00 "), {{AddLine, "1", "20000"}},
         saved("5.00 7000.00 133000.00 11.00 14630.00 147630.00 ")},
        {"a percent typed after the amount is the typed one",
         {{Type, "EditDiscV", "5000"}, {Type, "EditDiscP", "10"}, {AddLine, "1", "20000"}},
         saved("10.00 12000.00 108000.00 11.00 11880.00 119880.00 ")},
        {"a PPN amount typed stays as the discount and the lines change (5.000 of 108.000: 4,63 %), opened again "
         "too",
         {{Type, "EditPPNV", "5000"}, {Type, "EditDiscP", "10"}, {AddLine, "1", "20000"}},
         saved("10.00 12000.00 108000.00 4.63 5000.00 113000.00 "), {{AddLine, "1", "20000"}},
         saved("10.00 14000.00 126000.00 3.97 5000.00 131000.00 ")},
        {"a PPN percent typed after its amount is the typed one",
         {{Type, "EditPPNV", "5000"}, {Type, "EditPPNP", "10"}, {AddLine, "1", "20000"}},
         saved("0.00 0.00 120000.00 10.00 12000.00 132000.00 ")},
        {"the amount shown typed again over itself is the typed one",
         {{Type, "EditDiscP", "10"}, {Type, "EditDiscV", "10000"}, {AddLine, "1", "20000"}},
         saved("8.33 10000.00 110000.00 11.00 12100.00 122100.00 ")},
        {"Bruto to 0 and back: the amount typed stays",
         {{Type, "EditDiscV", "5000"}, {DeleteLine}, {AddLine, "1", "40000"}},
         saved("12.50 5000.00 35000.00 11.00 3850.00 38850.00 ")},
        {"a line changed below the Disc amount typed: refused naming it", {{Type, "EditDiscV", "60000"}, {SetQty, "1"}},
         refused(discAbove, "EditDiscV")},
        {"every line deleted under a Disc amount typed: refused naming it", {{Type, "EditDiscV", "5000"}, {DeleteLine}},
         refused(discAbove, "EditDiscV")},
        {"a Disc and a PPN amount on a Bruto of 0: the discount is named first",
         {{DeleteLine}, {Type, "EditDiscV", "5000"}, {Type, "EditPPNV", "700"}}, refused(discAbove, "EditDiscV")},
        {"a PPN amount typed left without a tax base by the discount: refused naming it",
         {{Type, "EditPPNV", "5000"}, {Type, "EditDiscP", "100"}},
         refused(QStringLiteral("PPN (Rp) harus 0 karena DPP 0."), "EditPPNV")},
        {"a percent above 100 is named, not the amount that follows it", {{Type, "EditDiscP", "150"}},
         refused(QStringLiteral("Disc (%) harus lebih kecil dari atau sama dengan 100."), "EditDiscP")},
        {"a negative percent typed is named; the amount that follows shows 0", {{Type, "EditDiscP", "-10"}},
         refused(QStringLiteral("Disc (%) harus lebih besar dari atau sama dengan 0."), "EditDiscP")},
        {"a negative amount typed is named; the percent that follows shows 0", {{Type, "EditDiscV", "-5000"}},
         refused(QStringLiteral("Disc (Rp) harus lebih besar dari atau sama dengan 0."), "EditDiscV")},
        {"a saved Disc amount (60.001: 60 %) opened again and its line halved no longer fits: refused naming it",
         {{Type, "EditDiscV", "60001"}}, saved("60.00 60001.00 39999.00 11.00 4399.89 44398.89 "), {{SetQty, "1"}},
         refused(discAbove, "EditDiscV")},
        {"a Disc amount that is a whole share of its percent (7.000 of 200.000: 3,5 %) stays when opened again and "
         "a quantity changed",
         {{SetQty, "4"}, {Type, "EditDiscV", "7000"}}, saved("3.50 7000.00 193000.00 11.00 21230.00 214230.00 "),
         {{SetQty, "6"}}, saved("2.33 7000.00 293000.00 11.00 32230.00 325230.00 ")},
        {"a PPN amount its percent gives (11.000 of 100.000) stays when opened again and a quantity changed",
         {{Type, "EditPPNV", "11000"}}, saved("0.00 0.00 100000.00 11.00 11000.00 111000.00 "), {{SetQty, "4"}},
         saved("0.00 0.00 200000.00 5.50 11000.00 211000.00 ")},
        {"a Disc percent typed stays when opened again and a quantity changed",
         {{Type, "EditDiscP", "5"}}, saved("5.00 5000.00 95000.00 11.00 10450.00 105450.00 "), {{SetQty, "4"}},
         saved("5.00 10000.00 190000.00 11.00 20900.00 210900.00 ")},
        {"stored by an earlier build: an amount that is a whole share of its percent is read as the percent, as "
         "before",
         {{SetQty, "4"}, {Type, "EditDiscV", "7000"}}, saved("3.50 7000.00 193000.00 11.00 21230.00 214230.00 "),
         {{SetQty, "6"}}, saved("3.50 10500.00 289500.00 11.00 31845.00 321345.00 "), true},
        {"stored by an earlier build: an amount its percent does not give back stays, as before",
         {{AddLine, "1", "20000"}, {Type, "EditDiscV", "7000"}},
         saved("5.83 7000.00 113000.00 11.00 12430.00 125430.00 "), {{AddLine, "1", "20000"}},
         saved("5.00 7000.00 133000.00 11.00 14630.00 147630.00 "), true},
    };
    const auto figures = shownFigures;
    const auto rowOf = [](TFormqoEntry* w) {
        const QSqlRecord r = savedRow(w);
        QString row;
        if (r.isEmpty()) return row;
        for (const char* col : {"DiscP", "DiscV", "DPP", "PPNP", "PPNV", "Netto"})
            row += QString::number(r.value(QLatin1String(col)).toDouble(), 'f', 2) + u' ';
        return row;
    };
    // Steps as a clerk takes them, each followed by a look at the figures shown.
    const auto take = [&](TFormqoPricedDocInput* doc, const std::vector<Step>& Steps, QMap<QString, QString>& Typed) {
        TqoMemDataSet& lines = *doc->ClientDataSet;
        for (const Step& s : Steps) {
            switch (s.act) {
            case Type: {
                auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(s.a));
                ASSERT_NE(editor, nullptr);
                typeInto(editor, QLatin1String(s.b));
                QTest::keyClick(editor, Qt::Key_Tab);
                Typed[QLatin1String(s.a)] = QLatin1String(s.b);
                break;
            }
            case AddLine:
                TypeLine(*doc, {{"KdMBrg", "PAKU"}});
                TypeCells(*doc, {{"Qty", s.a}});
                TypeCells(*doc, {{"HrgStn", s.b}});
                ASSERT_TRUE(lines.Post());
                break;
            case SetQty:
            case SetPrice: {
                const char* field = s.act == SetQty ? "Qty" : "HrgStn";
                doc->DBGrid->setFocus();
                doc->DBGrid->setCurrentIndex(doc->DataSource->index(0, LineColumn(*doc, field)));
                TypeCells(*doc, {{field, s.a}});
                ASSERT_TRUE(lines.Post());
                break;
            }
            case DeleteLine: {
                const int before = lines.RecordCount();
                doc->DBGrid->setFocus();
                doc->DBGrid->setCurrentIndex(doc->DataSource->index(0, 0));
                f.dialogs.answers = {TqoDialogService::Yes};
                QTest::keyClick(doc->DBGrid, Qt::Key_Delete, Qt::ControlModifier);
                ASSERT_EQ(lines.RecordCount(), before - 1);
                break;
            }
            }
            for (TqoFloatEdit* e : {doc->EditDiscP, doc->EditDiscV, doc->EditPPNP, doc->EditPPNV})
                if (!Typed.value(e->objectName()).startsWith(u'-'))
                    EXPECT_GE(e->CurrencyValue(), Currency()) << e->objectName().toStdString();
            EXPECT_GE(doc->Calc->Totals.DPP, Currency());
            EXPECT_GE(doc->Calc->Totals.Netto, Currency());
        }
    };
    // F2, and what came of it against Expected; the row's id when it saved.
    const auto save = [&](TFormqoPricedDocInput* doc, const Outcome& Expected, const QMap<QString, QString>& Typed,
                          const QString& RowBefore) {
        f.dialogs.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const QStringList told = f.dialogs.texts(TqoDialogService::Warning);
        if (!Expected.row) {
            ASSERT_TRUE(doc->isVisible());
            EXPECT_EQ(told, QStringList{Expected.refusal});
            auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(Expected.refused));
            EXPECT_EQ(QApplication::focusWidget(), editor);
            // Refused as it was typed, the text stays as typed; else the figure taken.
            if (Typed.contains(QLatin1String(Expected.refused)) && editor->Refuses())
                EXPECT_EQ(editor->text(), Typed.value(QLatin1String(Expected.refused)));
            else if (Typed.contains(QLatin1String(Expected.refused)))
                EXPECT_EQ(editor->CurrencyValue(), Currency::parse(Typed.value(QLatin1String(Expected.refused))).value());
            EXPECT_EQ(rowOf(doc), RowBefore);
            return;
        }
        ASSERT_FALSE(doc->isVisible()) << told.join(" | ").toStdString();
        EXPECT_EQ(rowOf(doc), QLatin1String(Expected.row));
    };
    for (const auto& d : windows)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.window) + ": " + c.why);
            const std::unique_ptr<QDialog> list = listOf(d.menu);
            ASSERT_TRUE(list);
            int id = 0;
            inNewEntry(list.get(), [&](TFormqoEntry* w) {
                auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
                ASSERT_NE(doc, nullptr);
                fill(w, nullptr);
                ASSERT_EQ(doc->Calc->Totals.Bruto, Currency(100000));
                QMap<QString, QString> typed;  // editor: the text typed last
                take(doc, c.steps, typed);
                save(doc, c.outcome, typed, QString());
                if (c.outcome.row && !doc->isVisible()) id = *w->Binding().Id;
            });
            if (id == 0) continue;
            if (c.earlier) {
                const TqoTableInfo& info = static_cast<TFormqoMaster*>(list.get())->ListTable->Info;
                ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET DiscDiketik = 0, PPNDiketik = 0 WHERE %2 = %3")
                                     .arg(info.Table, info.IdField)
                                     .arg(id)));
            }
            // Opened again: the figures as saved; then edited, the typed one kept.
            inEntry(list.get(), id, 2, [&](TFormqoEntry* w) {
                auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
                ASSERT_NE(doc, nullptr);
                EXPECT_EQ(figures(doc), QLatin1String(c.outcome.row));
                if (c.again.empty()) return;
                QMap<QString, QString> typed;
                take(doc, c.again, typed);
                save(doc, c.againOutcome, typed, QLatin1String(c.outcome.row));
            });
        }
}

// Ctrl+Z, or Undo in the field's menu, in a header figure of every priced document, after a
// figure of its pair was typed or after a line changed and the clerk came from the lines: the
// text the field held comes back as a figure it reads (no sign of the display), which of the
// pair was typed stays as it was, a Tab says nothing, and a line added after it and F2 store
// what follows from the one typed. A Tab with nothing typed, coming from the lines, says
// nothing either. Before, the totals shown again as the focus came from the lines put "3,5 %"
// in Disc (%), which Ctrl+Z and a Tab gave back as "'3,5 %' bukan angka yang sah."; and Ctrl+Z
// in Disc (Rp) made its amount the typed one, so a typed 10 % no longer followed the lines.
// Each case starts from one line of 2 x 50.000 (Bruto 100.000, PPN 11 %); a line changed is
// one of 1 x 20.000 added; the line added after the undo another such.
TEST_F(SaveWhatIsShown, AnUndoInAHeaderFigureGivesBackWhatItHeldAndWhichWasTyped)
{
    // Menu: Undo of the field's menu as it stands; Popup: the menu opened by a right click,
    // which takes the focus while it is open and gives it back, Undo chosen in it.
    enum How { Key, Menu, Popup, Nothing };
    struct Case {
        const char* why;
        const char* typed = nullptr;  // the editor typed into first and left, none for nothing
        const char* text = nullptr;
        bool lineChanged = false;  // then a line added, and the focus comes from the lines
        const char* undoIn = nullptr;
        How how = Key;
        const char* row = nullptr;  // DiscP DiscV DPP PPNP PPNV Netto DiscDiketik PPNDiketik as saved
    };
    // What is saved (DiscP DiscV DPP PPNP PPNV Netto DiscDiketik PPNDiketik) on Bruto 120.000 (one
    // line added) and 140.000 (two), worked out by hand from the figure typed.
    const char* discPercent120 = "10.00 12000.00 108000.00 11.00 11880.00 119880.00 1 1 ";
    const char* discAmount120 = "5.83 7000.00 113000.00 11.00 12430.00 125430.00 2 1 ";
    const char* ppnPercent120 = "0.00 0.00 120000.00 10.00 12000.00 132000.00 1 1 ";
    const char* ppnAmount120 = "0.00 0.00 120000.00 4.17 5000.00 125000.00 1 2 ";
    const char* discAmount140 = "5.00 7000.00 133000.00 11.00 14630.00 147630.00 2 1 ";
    const char* discPercent140 = "10.00 14000.00 126000.00 11.00 13860.00 139860.00 1 1 ";
    const char* ppnAmount140 = "0.00 0.00 140000.00 3.57 5000.00 145000.00 1 2 ";
    const char* ppnPercent140 = "0.00 0.00 140000.00 10.00 14000.00 154000.00 1 1 ";
    const char* nothing140 = "0.00 0.00 140000.00 11.00 15400.00 155400.00 1 1 ";
    const Case cases[] = {
        {"Disc (%) typed, Ctrl+Z in Disc (Rp): the percent still leads", "EditDiscP", "10", false, "EditDiscV", Key,
         discPercent120},
        {"Disc (Rp) typed, Ctrl+Z in Disc (%): the amount still leads", "EditDiscV", "7000", false, "EditDiscP", Key,
         discAmount120},
        {"Disc (%) typed, Undo of the menu in Disc (%)", "EditDiscP", "10", false, "EditDiscP", Menu, discPercent120},
        {"Disc (Rp) typed, Ctrl+Z in Disc (Rp)", "EditDiscV", "7000", false, "EditDiscV", Key, discAmount120},
        {"PPN (%) typed, Undo of the menu in PPN (Rp): the percent still leads", "EditPPNP", "10", false, "EditPPNV",
         Menu, ppnPercent120},
        {"PPN (Rp) typed, Ctrl+Z in PPN (%): the amount still leads", "EditPPNV", "5000", false, "EditPPNP", Key,
         ppnAmount120},
        {"PPN (%) typed, Ctrl+Z in PPN (%)", "EditPPNP", "10", false, "EditPPNP", Key, ppnPercent120},
        {"PPN (Rp) typed, Undo of the menu in PPN (Rp)", "EditPPNV", "5000", false, "EditPPNV", Menu, ppnAmount120},
        {"Disc (Rp) typed, a line, from the lines Ctrl+Z in Disc (%)", "EditDiscV", "7000", true, "EditDiscP", Key,
         discAmount140},
        {"Disc (%) typed, a line, from the lines Ctrl+Z in Disc (Rp)", "EditDiscP", "10", true, "EditDiscV", Key,
         discPercent140},
        {"Disc (Rp) typed, a line, from the lines Undo of the menu in Disc (Rp)", "EditDiscV", "7000", true,
         "EditDiscV", Menu, discAmount140},
        {"PPN (Rp) typed, a line, from the lines Ctrl+Z in PPN (%)", "EditPPNV", "5000", true, "EditPPNP", Key,
         ppnAmount140},
        {"PPN (%) typed, a line, from the lines Ctrl+Z in PPN (%)", "EditPPNP", "10", true, "EditPPNP", Key,
         ppnPercent140},
        {"nothing typed, a line, from the lines Ctrl+Z in PPN (Rp): the percent still leads", nullptr, nullptr, true,
         "EditPPNV", Key, nothing140},
        {"Disc (Rp) typed, a line, from the lines a Tab out of Disc (%) with nothing typed", "EditDiscV", "7000", true,
         "EditDiscP", Nothing, discAmount140},
        {"nothing typed, a line, from the lines a Tab out of PPN (%) with nothing typed", nullptr, nullptr, true,
         "EditPPNP", Nothing, nothing140},
        // Before, the menu's taking the focus counted as a leave: the 5 was taken as typed,
        // and the text given back, another figure when the focus came back, typed over it.
        {"Disc (Rp) typed, Undo of the right click's menu in Disc (%): the amount still leads", "EditDiscV", "7000",
         false, "EditDiscP", Popup, discAmount120},
        {"Disc (%) typed, Undo of the right click's menu in Disc (Rp): the percent still leads", "EditDiscP", "10",
         false, "EditDiscV", Popup, discPercent120},
        {"PPN (Rp) typed, a line, from the lines Undo of the right click's menu in PPN (%)", "EditPPNV", "5000", true,
         "EditPPNP", Popup, ppnAmount140},
        {"PPN (%) typed, Undo of the right click's menu in PPN (Rp): the percent still leads", "EditPPNP", "10", false,
         "EditPPNV", Popup, ppnPercent120},
    };
    // And which of each pair was typed.
    const auto figures = [](const TFormqoPricedDocInput* doc) {
        const TItemTotals& t = doc->Calc->Totals;
        return shownFigures(doc) + QString::number(t.DiscVTyped) + u' ' + QString::number(t.PPNVTyped);
    };
    const auto addLine = [](TFormqoPricedDocInput* doc) {
        TypeLine(*doc, {{"KdMBrg", "PAKU"}});
        TypeCells(*doc, {{"Qty", "1"}});
        TypeCells(*doc, {{"HrgStn", "20000"}});
        return doc->ClientDataSet->Post();
    };
    for (const TPricedWindow& d : kPricedWindows)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.window) + ": " + c.why);
            inNewPricedDocument(d.menu, [&](TFormqoEntry* w, TFormqoPricedDocInput* doc) {
                f.dialogs.clear();
                if (c.typed) {
                    auto* typed = doc->findChild<TqoFloatEdit*>(QLatin1String(c.typed));
                    ASSERT_NE(typed, nullptr);
                    typeInto(typed, QLatin1String(c.text));
                    QTest::keyClick(typed, Qt::Key_Tab);
                }
                auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(c.undoIn));
                ASSERT_NE(editor, nullptr);
                if (c.lineChanged) {
                    ASSERT_TRUE(addLine(doc)) << doc->ClientDataSet->LastError().toStdString();
                    // Down on the last line leaves a new empty one, which the move to the
                    // header drops: the totals are shown again in the field entered.
                    QTest::keyClick(doc->DBGrid, Qt::Key_Down);
                    ASSERT_EQ(doc->ClientDataSet->RecordCount(), 3);
                }
                editor->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), editor);
                ASSERT_EQ(doc->ClientDataSet->RecordCount(), c.lineChanged ? 2 : 1);
                const QString held = editor->text();
                const QString before = figures(doc);
                EXPECT_FALSE(held.contains(u'%')) << held.toStdString();
                if (c.how != Nothing) {
                    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(editor, QStringLiteral("5"));
                    ASSERT_EQ(editor->text(), QStringLiteral("5"));
                    if (c.how == Key) {
                        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
                    } else if (c.how == Popup) {
                        QContextMenuEvent click(QContextMenuEvent::Mouse, editor->rect().center(),
                                                editor->mapToGlobal(editor->rect().center()));
                        QApplication::sendEvent(editor, &click);
                        QPointer<QMenu> menu = editor->findChild<QMenu*>(QStringLiteral("qt_edit_menu"));
                        ASSERT_TRUE(menu && menu->isVisible());
                        QAction* undo = menu->actions().value(0);
                        ASSERT_TRUE(undo && undo->isEnabled());
                        menu->setActiveAction(undo);
                        QTest::keyClick(menu, Qt::Key_Return);
                        QApplication::processEvents();
                        ASSERT_TRUE(!menu || !menu->isVisible());
                        // The window active again, as the menu closed over it: the editor
                        // has the focus back.
                        if (QApplication::focusWidget() != editor) {
                            editor->activateWindow();
                            ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window(), 60000));
                        }
                        ASSERT_EQ(QApplication::focusWidget(), editor);
                    } else {
                        const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
                        QAction* undo = menu->actions().value(0);
                        ASSERT_NE(undo, nullptr);
                        ASSERT_TRUE(undo->isEnabled());
                        undo->trigger();
                    }
                    EXPECT_EQ(editor->text(), held);
                }
                QTest::keyClick(editor, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Warning).isEmpty())
                    << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
                EXPECT_NE(QApplication::focusWidget(), editor);
                EXPECT_EQ(figures(doc), before);
                ASSERT_TRUE(addLine(doc)) << doc->ClientDataSet->LastError().toStdString();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                ASSERT_FALSE(w->isVisible()) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
                const QSqlRecord r = savedRow(w);
                QString row;
                for (const char* col : {"DiscP", "DiscV", "DPP", "PPNP", "PPNV", "Netto"})
                    row += QString::number(r.value(QLatin1String(col)).toDouble(), 'f', 2) + u' ';
                for (const char* col : {"DiscDiketik", "PPNDiketik"})
                    row += r.value(QLatin1String(col)).toString() + u' ';
                EXPECT_EQ(row, QLatin1String(c.row));
            });
        }
}

// Every number, date and text field of every registered entry window: a value typed and F2
// pressed with the focus still in the field is stored as typed (the saved row holds it), or
// refused with the typed value left in the field and a word said; a number that does not read
// is refused naming the field, the text kept and the focus in it.
TEST_F(SaveWhatIsShown, EveryFieldTypedAndSavedInPlaceIsStoredOrRefusedNamingIt)
{
    const QDate typedDate = QDate::currentDate().addDays(-3);
    const QString typedDateKeys = typedDate.toString(QStringLiteral("ddMMyyyy"));
    QStringList storedIn, refusedIn;
    int windows = 0;
    for (const TMenuItemSeed& m : MenuItemSeeds()) {
        const std::unique_ptr<QDialog> list = listOf(m.IdMMenuItem);
        if (!list) continue;
        ++windows;
        int editors = 0;
        inNewEntry(list.get(), [&](TFormqoEntry* w) { editors = editorsOf(w).size(); });
        const QString menu = QString::number(m.IdMMenuItem) + u' ' + QLatin1String(m.NmMMenuItem);
        for (int i = 0; i < editors; ++i)
            inNewEntry(list.get(), [&](TFormqoEntry* w) {
                QWidget* e = editorsOf(w).value(i);
                if (!e) return;
                showPageOf(e);
                if (!e->isVisible() || !e->isEnabled()) return;
                fill(w, e);
                const QString where = menu + u' ' + nameOf(e);
                auto* integer = qobject_cast<TqoIntegerEdit*>(e);
                auto* number = qobject_cast<TqoNumberEdit*>(e);
                auto* date = qobject_cast<QDateTimeEdit*>(e);
                auto* line = qobject_cast<QLineEdit*>(e);
                auto* memo = qobject_cast<QPlainTextEdit*>(e);
                // A number that does not read: refused naming the field, kept, focused.
                if (number) {
                    typeInto(number, QStringLiteral("12abc"));
                    f.dialogs.clear();
                    QTest::keyClick(number, Qt::Key_F2);
                    const QString caption = qoFieldCaption(number);
                    EXPECT_FALSE(caption.isEmpty()) << where.toStdString() << ": no caption";
                    ASSERT_TRUE(w->isVisible()) << where.toStdString();
                    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
                              QStringList{qoDecimalText::FieldRefusal(caption, qoDecimalText::NotANumberText(u"12abc"))})
                        << where.toStdString();
                    EXPECT_EQ(number->text(), QStringLiteral("12abc")) << where.toStdString();
                    EXPECT_EQ(QApplication::focusWidget(), number) << where.toStdString();
                }
                // A value that reads, typed over it: stored, or refused with it left in place.
                typeInto(e, integer ? QStringLiteral("37") : number ? QStringLiteral("3,71") : date ? typedDateKeys
                                                                                                : QStringLiteral("Uji'F2"));
                const double typedNumber = integer ? 37 : 3.71;
                // What the field shows of the typed text (a code field writes it in capitals,
                // a short one keeps what fits).
                const QString shown = line && !number ? line->text() : memo ? memo->toPlainText() : QString();
                // A date is read whole when the field is left or the window saved.
                if (date) ASSERT_EQ(date->findChild<QLineEdit*>()->text(), typedDateKeys) << where.toStdString();
                f.dialogs.clear();
                QTest::keyClick(e, Qt::Key_F2);
                if (!w->isVisible()) {
                    const QSqlRecord r = savedRow(w);
                    bool holds = false;
                    for (int c = 0; c < r.count() && !holds; ++c) {
                        const QVariant v = r.value(c);
                        if (number) holds = !v.isNull() && std::abs(v.toDouble() - typedNumber) < 1e-9 &&
                                            (v.typeId() != QMetaType::QString || !v.toString().isEmpty());
                        else if (date) holds = v.toDate() == typedDate;
                        else holds = v.typeId() == QMetaType::QString && v.toString() == shown;
                    }
                    EXPECT_TRUE(r.isEmpty() || holds) << where.toStdString() << ": the saved row does not hold what was typed";
                    if (!r.isEmpty()) storedIn << where;
                    return;
                }
                QStringList told;
                for (const auto& shownText : f.dialogs.shown) told << shownText.text;
                refusedIn << where + QStringLiteral(": ") + told.join(u'|');
                EXPECT_FALSE(f.dialogs.shown.isEmpty()) << where.toStdString() << ": refused without a word";
                if (number) EXPECT_NEAR(integer ? integer->Value() : static_cast<TqoFloatEdit*>(number)->Value(), typedNumber, 1e-9) << where.toStdString();
                else if (date) EXPECT_EQ(date->date(), typedDate) << where.toStdString();
                else EXPECT_EQ(line ? line->text() : memo->toPlainText(), shown) << where.toStdString();
            });
    }
    EXPECT_GT(windows, 40);
    // The header amounts of the priced documents (worked out only on leaving, once) and the
    // masters' fields are among what was stored.
    for (const char* expected : {"211 ", "212 ", "311 ", "312 ", "313 ", "314 "})
        for (const char* field : {"EditDiscP", "EditDiscV", "EditPPNP", "EditPPNV"}) {
            const QString stem = QLatin1String(expected);
            const bool found = std::any_of(storedIn.begin(), storedIn.end(), [&](const QString& s) {
                return s.startsWith(stem) && s.endsWith(u' ' + QLatin1String(field));
            });
            EXPECT_TRUE(found) << expected << field << "\nstored: " << storedIn.join(u'\n').toStdString()
                               << "\nrefused: " << refusedIn.join(u'\n').toStdString();
        }
    std::cout << "stored " << storedIn.size() << ", refused " << refusedIn.size() << " in " << windows << " windows\n";
}

// A code typed into a lookup field and saved with F2 in the field: one that names no row is
// refused once, in the field's words, the code kept with the focus; one that does is saved
// with what follows from it (the supplier's terms; before, the terms of no supplier).
TEST_F(SaveWhatIsShown, ALookupCodeSavedInItsFieldIsCheckedAsLeavingChecksIt)
{
    ASSERT_TRUE(exec(QString("UPDATE qoAPMSup SET CaraBayar = 2, CaraBayarTempo = 30 WHERE IdMSup = %1").arg(sup)));
    const std::unique_ptr<QDialog> list = listOf(211);
    ASSERT_TRUE(list);
    int saved = 0;
    QString terms;
    inNewEntry(list.get(), [&](TFormqoEntry* w) {
        TqoLookupField* supplier = nullptr;
        for (TqoLookupField* l : w->findChildren<TqoLookupField*>())
            if (l->Table && l->Table->Info.Table == QStringLiteral("qoAPMSup")) supplier = l;
        ASSERT_NE(supplier, nullptr);
        fill(w, supplier->Edit);
        typeInto(supplier->Edit, QStringLiteral("NOPE"));
        f.dialogs.clear();
        QTest::keyClick(supplier->Edit, Qt::Key_F2);
        ASSERT_TRUE(w->isVisible());
        const QStringList told = f.dialogs.texts(TqoDialogService::Warning);
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral(" NOPE tidak ada."))) << told[0].toStdString();
        EXPECT_EQ(supplier->Edit->text(), QStringLiteral("NOPE"));
        EXPECT_EQ(QApplication::focusWidget(), supplier->Edit);
        typeInto(supplier->Edit, QStringLiteral("SUP-1"));
        f.dialogs.clear();
        QTest::keyClick(supplier->Edit, Qt::Key_F2);
        EXPECT_FALSE(w->isVisible()) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
        const QSqlRecord r = savedRow(w);
        saved = r.value(QStringLiteral("IdMSup")).toInt();
        terms = r.value(QStringLiteral("CaraBayar")).toString() + u' ' + r.value(QStringLiteral("CaraBayarTempo")).toString();
    });
    EXPECT_EQ(saved, sup);
    EXPECT_EQ(terms, QStringLiteral("2 30"));
}

namespace {

// The base a window is made on: the class its own class derives from.
QString baseOf(const QWidget* Window)
{
    const QMetaObject* base = Window->metaObject()->superClass();
    return base ? QString::fromLatin1(base->className()) : QString();
}

}  // namespace

// Every date field of every registered entry window: a date typed over the one shown, in any
// form the clerk types or pastes it, and saved with F2 in the field, or left with Tab and then
// saved, is stored as typed (the saved row holds it), or refused by the window in words with
// the typed date kept; a text that is no date is refused once, quoting it as typed and naming
// the field, nothing saved, the former date kept, the text left in the field with the focus
// there. A few texts in every date field, the whole table in one window of each base. (Digits
// were once taken section by section over the date shown: "2026-01-01" saved 6010-02-20.)
TEST_F(SaveWhatIsShown, EveryDateTypedIsStoredAsTypedOrRefusedAsTyped)
{
    const QDate day = QDate::currentDate().addDays(-3);
    const QString year = QString::number(day.year());
    struct Typed {
        QString text;
        QDate date;  // invalid: no date
    };
    const QList<Typed> few = {
        {day.toString(QStringLiteral("yyyy-MM-dd")), day},  // through days no month has ("2026-...")
        {QStringLiteral("31/04/") + year, QDate()},
    };
    const QList<Typed> whole = {
        {day.toString(QStringLiteral("dd/MM/yyyy")), day},
        {day.toString(QStringLiteral("dd-MM-yyyy")), day},
        {day.toString(QStringLiteral("dd.MM.yyyy")), day},
        {day.toString(QStringLiteral("ddMMyyyy")), day},
        {day.toString(QStringLiteral("d/M/yyyy")) + QStringLiteral("  "), day},
        {QStringLiteral("1/3/") + year, QDate(day.year(), 3, 1)},
        {QStringLiteral("29/02/2028"), QDate(2028, 2, 29)},  // a leap day over a year with none
        {QStringLiteral("29/02/2027"), QDate()},
        {QStringLiteral("29/02/2100"), QDate()},
        {QStringLiteral("00/01/") + year, QDate()},
        {QStringLiteral("01/13/") + year, QDate()},
        {QStringLiteral("01/01/0001"), QDate()},
        {QStringLiteral("1/2/26"), QDate()},
        {QStringLiteral("3 Mei"), QDate()},
    };
    QStringList bases;
    int fields = 0, stored = 0, reopened = 0;
    for (const TMenuItemSeed& m : MenuItemSeeds()) {
        const std::unique_ptr<QDialog> list = listOf(m.IdMMenuItem);
        if (!list) continue;
        QList<int> dates;  // the date fields, by their place among the editors
        QString base;
        inNewEntry(list.get(), [&](TFormqoEntry* w) {
            const QList<QWidget*> editors = editorsOf(w);
            for (int i = 0; i < editors.size(); ++i)
                if (qobject_cast<QDateTimeEdit*>(editors[i])) dates << i;
            base = baseOf(w);
        });
        const QString menu = QString::number(m.IdMMenuItem) + u' ' + QLatin1String(m.NmMMenuItem);
        for (const int i : dates) {
            // The whole table until a window of the base has stored it (a window given too
            // little by fill refuses every save).
            const bool first = !bases.contains(base);
            ++fields;
            int storedId = 0;  // a row saved through the field, edited again below
            QString table, idField, dateName;
            for (const Qt::Key leave : {Qt::Key_F2, Qt::Key_Tab})
                for (const Typed& t : (first ? few + whole : few))
                    inNewEntry(list.get(), [&](TFormqoEntry* w) {
                        auto* date = qobject_cast<QDateTimeEdit*>(editorsOf(w).value(i));
                        ASSERT_NE(date, nullptr) << menu.toStdString();
                        showPageOf(date);
                        if (!date->isVisible() || !date->isEnabled()) return;
                        fill(w, date);
                        const std::string where = (menu + u' ' + nameOf(date) + u' ' + t.text +
                                                   (leave == Qt::Key_Tab ? QStringLiteral(" Tab") : QStringLiteral(" F2")))
                                                      .toStdString();
                        const QDateTime former = date->dateTime();
                        const QString caption = qoFieldCaption(date);
                        EXPECT_FALSE(caption.isEmpty()) << where << ": no caption";
                        typeInto(date, t.text);
                        f.dialogs.clear();
                        QTest::keyClick(date, leave);
                        QApplication::processEvents();
                        if (!t.date.isValid()) {
                            QDate none;
                            const QString refusal = qoDecimalText::FieldRefusal(caption, qoReadTypedDate(t.text, &none));
                            EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{refusal}) << where;
                            EXPECT_TRUE(w->isVisible()) << where;
                            EXPECT_EQ(date->dateTime(), former) << where;
                            EXPECT_EQ(date->findChild<QLineEdit*>()->text(), t.text) << where;
                            EXPECT_EQ(QApplication::focusWidget(), date) << where;
                            // Saved then, the refusal is said again, once, and nothing is saved.
                            f.dialogs.clear();
                            QTest::keyClick(date, Qt::Key_F2);
                            QApplication::processEvents();
                            EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{refusal}) << where;
                            EXPECT_TRUE(w->isVisible() && savedRow(w).isEmpty()) << where;
                            EXPECT_EQ(date->dateTime(), former) << where;
                            return;
                        }
                        if (leave == Qt::Key_Tab) {
                            EXPECT_TRUE(f.dialogs.shown.isEmpty()) << where;
                            EXPECT_EQ(date->date(), t.date) << where;
                            EXPECT_EQ(date->time(), former.time()) << where;
                            f.dialogs.clear();
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                        }
                        if (w->isVisible()) {
                            // Refused by the window: said, the date kept as typed.
                            EXPECT_FALSE(f.dialogs.shown.isEmpty()) << where << ": refused without a word";
                            EXPECT_EQ(date->date(), t.date) << where;
                            return;
                        }
                        const QSqlRecord r = savedRow(w);
                        bool holds = false;
                        for (int c = 0; c < r.count() && !holds; ++c)
                            holds = r.value(c).toDateTime() == QDateTime(t.date, former.time());
                        EXPECT_TRUE(r.isEmpty() || holds) << where << ": the saved row does not hold the date typed";
                        if (r.isEmpty()) return;
                        ++stored;
                        storedId = *w->Binding().Id;
                        table = w->Binding().Table->Info.Table;
                        idField = w->Binding().Table->Info.IdField;
                        dateName = date->objectName();
                    });
            // A saved row opened again: a date that is no date typed and F2 pressed leaves
            // the row as it was.
            if (!first || !storedId || dateName.isEmpty()) continue;
            bases << base;
            const auto rowText = [&] {
                QSqlQuery q(openConnection());
                QStringList values;
                if (q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, idField).arg(storedId)) && q.next())
                    for (int c = 0; c < q.record().count(); ++c) values << q.value(c).toString();
                return values.join(u'|');
            };
            const QString before = rowText();
            ASSERT_FALSE(before.isEmpty()) << menu.toStdString();
            bool typed = false;
            whenModalIs<TFormqoEntry>([&](TFormqoEntry* w) {
                auto* date = w->findChild<QDateTimeEdit*>(dateName);
                if (!date || !date->isEnabled()) return;  // a row that may no longer change
                showPageOf(date);
                const QDateTime former = date->dateTime();
                const QString text = QStringLiteral("31/04/") + year;
                typeInto(date, text);
                f.dialogs.clear();
                QTest::keyClick(date, Qt::Key_F2);
                QApplication::processEvents();
                typed = true;
                EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning).size(), 1) << menu.toStdString();
                EXPECT_TRUE(w->isVisible()) << menu.toStdString();
                EXPECT_EQ(date->dateTime(), former) << menu.toStdString();
                if (w->isVisible()) w->done(QDialog::Rejected);
            });
            modalsOpenedBy([&] { static_cast<TFormqoMaster*>(list.get())->OpenEntry(storedId, 2); });
            if (typed) ++reopened;
            EXPECT_EQ(rowText(), before) << menu.toStdString() << ": the row changed";
        }
    }
    EXPECT_GT(fields, 10);
    EXPECT_GT(stored, fields);
    EXPECT_GT(reopened, 3);  // the rows of the windows that stored the table, opened again
    std::cout << fields << " date fields, " << bases.size() << " bases (" << bases.join(u' ').toStdString()
              << "), stored " << stored << ", reopened " << reopened << "\n";
}

// The edge figures of the header and the lines of the priced documents. A percent of 100 is
// taken and one above it refused; an amount whose arithmetic would pass the range of money
// is refused as it is typed; each refusal names the field typed, keeps the text there with
// the keys, and saves nothing. A document at the largest figures the money holds is saved and
// read back to the cent (the columns hold more). The whole table in a window of each side,
// the rows marked so in all seven. Each case starts from one line of 2 x 50.000 (Bruto
// 100.000, PPN 11 %). Before, Disc (%) 99999999999999,99 was taken and after a line the
// footer showed -922.337.203.685.477,58; PPN (%) had no bound; a line's Disc (%) of
// 99999999999999,99 was refused naming Disc (Rp).
TEST_F(SaveWhatIsShown, EdgeFiguresAreTakenOrRefusedNamingTheFieldTyped)
{
    const struct {
        int menu;
        const char* window;
        bool whole;  // the whole table, else the rows marked for all
    } windows[] = {{211, "purchase order", true}, {212, "purchase invoice", false}, {213, "purchase return", false},
                   {311, "quotation", false},     {312, "sales order", true},     {313, "sales invoice", false},
                   {314, "sales return", false}};
    // Typed: the refusal shown as the field is left; Save: taken, refused by F2 (a header
    // figure) or by the line's post; Saved: stored (DiscP DiscV DPP PPNP PPNV Netto).
    enum Outcome { Typed, Save, Saved };
    const auto range = [](const char* Caption, const char* Figure) {
        return qoDecimalText::FieldRefusal(QLatin1String(Caption), Currency::RangeText(QLatin1String(Figure)));
    };
    const QString percentAbove = QStringLiteral("%1 harus lebih kecil dari atau sama dengan 100.");
    const struct Case {
        const char* why;
        bool all;
        const char* field;  // a header editor, else a line's field
        std::vector<std::pair<const char*, const char*>> before;  // line cells typed first
        const char* typed;
        Outcome outcome;
        QString words;  // the refusal, or the row saved
    } cases[] = {
        {"Disc (%) of 100 is taken", false, "EditDiscP", {}, "100", Saved,
         "100.00 100000.00 0.00 11.00 0.00 0.00 "},
        {"Disc (%) of 100,01", false, "EditDiscP", {}, "100,01", Typed, percentAbove.arg("Disc (%)")},
        {"Disc (%) of 99999999999999,99", true, "EditDiscP", {}, "99999999999999,99", Typed,
         percentAbove.arg("Disc (%)")},
        {"Disc (%) below 0", false, "EditDiscP", {}, "-0,01", Typed,
         "Disc (%) harus lebih besar dari atau sama dengan 0."},
        {"PPN (%) of 100 is taken", false, "EditPPNP", {}, "100", Saved,
         "0.00 0.00 100000.00 100.00 100000.00 200000.00 "},
        {"PPN (%) of 100,01", false, "EditPPNP", {}, "100,01", Typed, percentAbove.arg("PPN (%)")},
        {"PPN (%) of 99999999999999,99", true, "EditPPNP", {}, "99999999999999,99", Typed,
         percentAbove.arg("PPN (%)")},
        {"PPN (Rp) of the whole DPP is taken", false, "EditPPNV", {}, "100000", Saved,
         "0.00 0.00 100000.00 100.00 100000.00 200000.00 "},
        {"PPN (Rp) above DPP: its percent above 100, the amount typed is named", false, "EditPPNV", {}, "100000,01",
         Save, "PPN (Rp) harus lebih kecil dari atau sama dengan DPP."},
        {"PPN (Rp) that would take Netto past the range", true, "EditPPNV", {}, "922337203685477,57", Typed,
         range("PPN (Rp)", "Netto")},
        {"Disc (Rp) beyond the range of money", false, "EditDiscV", {}, "922337203685477,59", Typed,
         qoDecimalText::FieldRefusal(QStringLiteral("Disc (Rp)"), Currency::RangeText())},
        {"Disc (Rp) at the largest amount: taken as typed, F2 names it", false, "EditDiscV", {}, "922337203685477,57",
         Save, "Disc (Rp) harus lebih kecil dari atau sama dengan Bruto."},
        {"a line's Disc (%) of 100 is taken", false, "DiscP", {}, "100", Saved, "0.00 0.00 0.00 11.00 0.00 0.00 "},
        {"a line's Disc (%) of 100,01 is named by its own column as it is typed", false, "DiscP", {}, "100,01", Typed,
         percentAbove.arg("Disc (%)")},
        {"a line's Disc (%) of 1.000.000 is named by its own column as it is typed", true, "DiscP", {}, "1.000.000",
         Typed, percentAbove.arg("Disc (%)")},
        {"a line's Disc (%) whose amount would pass the range is above 100 first", true, "DiscP", {},
         "99999999999999,99", Typed, percentAbove.arg("Disc (%)")},
        {"a line's Disc (Rp) at the largest amount", false, "DiscV", {}, "922337203685477,57", Typed,
         range("Disc (Rp)", "SubTotal")},
        {"a price at the largest amount, twice", false, "HrgStn", {}, "922337203685477,57", Typed,
         range("Harga Satuan", "SubTotal")},
        {"a huge quantity at a price of 1.000.000.000", false, "Qty", {{"HrgStn", "1000000000"}}, "2147483647", Typed,
         range("Qty", "SubTotal")},
        {"a price whose Netto (with 11 % PPN) would pass the range", true, "HrgStn", {{"Qty", "1"}},
         "831000000000000", Typed, range("Harga Satuan", "Netto")},
        {"PPN (%) below 0", false, "EditPPNP", {}, "-5", Typed, "PPN (%) harus lebih besar dari atau sama dengan 0."},
        {"a line's Disc (%) below 0 is named by its own column as it is typed", false, "DiscP", {}, "-10", Typed,
         "Disc (%) harus lebih besar dari atau sama dengan 0."},
        {"a price pasted past the range of money", false, "HrgStn", {}, "1.000.000.000.000.000", Typed,
         qoDecimalText::FieldRefusal(QStringLiteral("Harga Satuan"), Currency::RangeText())},
        {"a line's Disc (%) of 50, then the header's of 100", false, "EditDiscP", {{"DiscP", "50"}}, "100", Saved,
         "100.00 50000.00 0.00 11.00 0.00 0.00 "},
        {"a line's Disc (%) of 100, then the header's of 100,01", false, "EditDiscP", {{"DiscP", "100"}}, "100,01",
         Typed, percentAbove.arg("Disc (%)")},
        {"the largest document the money holds is saved to the cent", true, "HrgStn", {{"Qty", "1"}},
         "830000000000000", Saved, "0.00 0.00 830000000000000.00 11.00 91300000000000.00 921300000000000.00 "},
    };
    const auto rowOf = [](TFormqoEntry* w) {
        const QSqlRecord r = savedRow(w);
        QString row;
        for (const char* col : {"DiscP", "DiscV", "DPP", "PPNP", "PPNV", "Netto"})
            row += r.isEmpty() ? QString() : r.value(QLatin1String(col)).toString().section(u'.', 0, 0) + u'.' +
                                                 (r.value(QLatin1String(col)).toString().section(u'.', 1) + "00").left(2) + u' ';
        return row;
    };
    for (const auto& d : windows)
        for (const Case& c : cases) {
            if (!d.whole && !c.all) continue;
            SCOPED_TRACE(std::string(d.window) + ": " + c.why);
            inNewPricedDocument(d.menu, [&](TFormqoEntry* w, TFormqoPricedDocInput* doc) {
                TqoMemDataSet& lines = *doc->ClientDataSet;
                auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(c.field));
                if (!c.before.empty() || !editor) {
                    doc->DBGrid->setFocus();
                    doc->DBGrid->setCurrentIndex(doc->DataSource->index(0, LineColumn(*doc, editor ? "Qty" : c.field)));
                }
                for (const auto& [field, text] : c.before) {
                    TypeCells(*doc, {{field, text}});
                    ASSERT_TRUE(lines.Post()) << lines.LastError().toStdString();
                }
                f.dialogs.clear();
                if (editor) {
                    typeInto(editor, QString::fromUtf8(c.typed));
                    QTest::keyClick(editor, Qt::Key_Tab);
                    QApplication::processEvents();
                } else {
                    const QModelIndex cell = doc->DataSource->index(0, LineColumn(*doc, c.field));
                    EXPECT_EQ(doc->DataSource->setData(cell, QString::fromUtf8(c.typed)), c.outcome != Typed);
                }
                const QStringList told = f.dialogs.texts(TqoDialogService::Warning);
                // Nothing the clerk did not type shows below 0, whatever was refused.
                for (TqoFloatEdit* e : {doc->EditDiscP, doc->EditDiscV, doc->EditPPNP, doc->EditPPNV})
                    if (e != editor) EXPECT_GE(e->CurrencyValue(), Currency()) << e->objectName().toStdString();
                for (const QLabel* l : {doc->LabelBruto, doc->LabelNetto})
                    EXPECT_FALSE(l->text().startsWith(u'(') || l->text().startsWith(u'-')) << l->text().toStdString();
                if (c.outcome == Typed) {
                    EXPECT_EQ(told, QStringList{c.words});
                    if (editor) {
                        EXPECT_EQ(QApplication::focusWidget(), editor);
                        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
                        // F2 then says it again, once, and saves nothing.
                        f.dialogs.clear();
                        QTest::keyClick(editor, Qt::Key_F2);
                        QApplication::processEvents();
                        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{c.words});
                    } else {
                        EXPECT_NE(lines.FieldByName(QLatin1String(c.field)).AsString(), QString::fromUtf8(c.typed));
                    }
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_TRUE(savedRow(w).isEmpty());
                    return;
                }
                EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
                if (!editor && c.outcome == Save) {
                    EXPECT_FALSE(lines.Post());
                    EXPECT_EQ(lines.LastError(), c.words);
                    return;
                }
                if (!editor) ASSERT_TRUE(lines.Post()) << lines.LastError().toStdString();
                f.dialogs.clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                if (c.outcome == Save) {
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{c.words});
                    EXPECT_EQ(QApplication::focusWidget(), editor);
                    EXPECT_TRUE(savedRow(w).isEmpty());
                    return;
                }
                ASSERT_FALSE(w->isVisible()) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
                EXPECT_EQ(rowOf(w), c.words);
            });
        }
}

// A document stored by an earlier build with a percent out of its bounds (PPN (%)
// 99999999999999,99 on a Bruto of 0, as a sales order once took it), opened for editing: a
// line changed is taken, the footer showing nothing below 0; F2 names the header field and
// puts the keys there; the percent mended, it saves. Before, every line change was refused
// naming PPN.
TEST_F(SaveWhatIsShown, AStoredPercentOutOfBoundsIsNamedBySaveAndMended)
{
    const struct {
        int menu;
        const char* window;
        const char* column;  // the stored percent set out of bounds
        const char* editor;
        const char* words;
    } cases[] = {
        {312, "sales order", "PPNP", "EditPPNP", "PPN (%) harus lebih kecil dari atau sama dengan 100."},
        {211, "purchase order", "PPNP", "EditPPNP", "PPN (%) harus lebih kecil dari atau sama dengan 100."},
        {312, "sales order", "DiscP", "EditDiscP", "Disc (%) harus lebih kecil dari atau sama dengan 100."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.column);
        const std::unique_ptr<QDialog> list = listOf(c.menu);
        ASSERT_TRUE(list);
        int id = 0;
        QString table, idField;
        inNewEntry(list.get(), [&](TFormqoEntry* w) {
            fill(w, nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            ASSERT_FALSE(w->isVisible()) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
            id = *w->Binding().Id;
            table = w->Binding().Table->Info.Table;
            idField = w->Binding().Table->Info.IdField;
        });
        ASSERT_NE(id, 0);
        // As it was stored on a Bruto of 0.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET %2 = 99999999999999.99, Bruto = 0, DiscV = 0, DPP = 0, PPNV = 0, "
                                        "Netto = 0 WHERE %3 = %4")
                             .arg(table, QLatin1String(c.column), idField)
                             .arg(id)));
        bool opened = false;
        f.dialogs.clear();
        inEntry(list.get(), id, 2, [&](TFormqoEntry* w) {
            auto* doc = dynamic_cast<TFormqoPricedDocInput*>(w);
            ASSERT_NE(doc, nullptr);
            opened = true;
            QApplication::processEvents();
            auto* editor = doc->findChild<TqoFloatEdit*>(QLatin1String(c.editor));
            // A line changed: taken, nothing shown below 0.
            doc->DBGrid->setFocus();
            doc->DBGrid->setCurrentIndex(doc->DataSource->index(0, LineColumn(*doc, "Qty")));
            TypeCells(*doc, {{"Qty", "3"}});
            EXPECT_TRUE(doc->ClientDataSet->Post()) << doc->ClientDataSet->LastError().toStdString();
            EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Warning).isEmpty());
            EXPECT_EQ(doc->Calc->Totals.Bruto, Currency(150000));
            for (TqoFloatEdit* e : {doc->EditDiscP, doc->EditDiscV, doc->EditPPNP, doc->EditPPNV})
                EXPECT_GE(e->CurrencyValue(), Currency()) << e->objectName().toStdString();
            for (const QLabel* l : {doc->LabelBruto, doc->LabelNetto})
                EXPECT_FALSE(l->text().startsWith(u'(') || l->text().startsWith(u'-')) << l->text().toStdString();
            // F2 names it, the keys there; mended, the document saves.
            QTest::keyClick(doc->DBGrid, Qt::Key_F2);
            EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{QLatin1String(c.words)});
            EXPECT_EQ(QApplication::focusWidget(), editor);
            typeInto(editor, QStringLiteral("10"));
            QTest::keyClick(editor, Qt::Key_Tab);
            f.dialogs.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_FALSE(w->isVisible()) << f.dialogs.texts(TqoDialogService::Warning).join(" | ").toStdString();
            EXPECT_EQ(savedRow(w).value(QLatin1String(c.column)).toDouble(), 10.0);
        });
        EXPECT_TRUE(opened);
    }
}
