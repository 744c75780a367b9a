// The sales registers on a small book of quotations, orders, invoices and returns: live or
// void documents only, the filters (a blank one hides nothing, not even an invoice without a
// salesman), the order within each grouping, the totals against the documents, the printed
// pages and PDF, and the workbooks read back with their numbers as numbers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "foundation/config/qoSetting.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "sales/qoARLTJualHrnForm.h"
#include "sales/qoARLTPenawaranHrnForm.h"
#include "sales/qoARLTSOHrnForm.h"
#include "sales/qoSAWindows.h"
#include "receivables/qoARWindows.h"
#include "platform/data/qoDataGridModel.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYReminderForm.h"
#include "tests/shell/RightsSupport.h"
#include "tests/spreadsheet/XlsxReadBack.h"
#include "tests/support/ReportRun.h"

using namespace ombrit::test;

namespace {

// The hour defaults to nine, so documents and period ends built with it share one time of day.
// 2024 is a leap year, which makes at(2, 29) a valid date.
QDateTime at(int m, int d, int h = 9)
{
    return QDateTime(QDate(2024, m, d), QTime(h, 0));
}

// Meant to be called straight after an INSERT, since it takes the highest key in the table as the
// new row's. On an empty table MAX gives NULL, which toInt turns into 0.
int lastId(const char* Key, const char* Table)
{
    return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(Key), QLatin1String(Table))).toInt();
}

// Gives SQL text and not an id: the subquery is resolved inside the statement it is pasted into,
// so tests can name rows by code without knowing their keys. A null Code gives the literal 0,
// meaning no reference. An unknown code makes the subquery NULL, and a code held by two rows makes
// the statement fail.
QString idOf(const char* Table, const char* Key, const char* Kd, const char* Code)
{
    return Code ? QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4)")
                      .arg(QLatin1String(Key), QLatin1String(Table), QLatin1String(Kd), SqlStr(QLatin1String(Code)))
                : QStringLiteral("0");
}

// For "A" this yields (SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'A').
QString item(const char* Kd)
{
    return idOf("qoINMBrg", "IdMBrg", "KdMBrg", Kd);
}

// Filled by position from brace lists such as {"A", 10, 100, 10}, so the field order must stay.
// The discount is an amount per piece, not a percentage.
struct Line {
    const char* item;
    int qty;
    int price, disc;
    int source = 0;  // the line it was drawn from (a quotation or order line), 0 for none
};

class SalesRegisterTest : public ::testing::Test {
protected:
    // Must stay declared before g, because members are initialised in order of declaration and g
    // is bound to an object this one hands out.
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    // The forms receive a pointer to this user, so it lives in the fixture and not in a local of
    // SetUp.
    TMUser dev;
    // The reports' path points into reportDir, while saved workbooks go to out. Both directories
    // are removed when the fixture is destroyed.
    QTemporaryDir reportDir, out;

    void SetUp() override
    {
        // QTemporaryDir::path() ends without a slash, so one is added for code that appends a file
        // name.
        g.Setting->Path.Report = reportDir.path() + "/";
        g.Setting->Developer = {"dev", "devpass"};
        g.GlobalInfo->NmComp = "PT Niaga Sejahtera";
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        // Emptied so that the lists and sums expected below depend on this test's rows alone.
        // Deleting rows need not restart the key counters, which is one reason why ids are looked
        // up by code and not assumed.
        for (const char* t : {"qoINMStn", "qoINMKategoriBrg", "qoINMMerk", "qoINMBrg", "qoARMSales", "qoARMCust",
                              "qoARTPenawaran", "qoARTPenawaranD", "qoARTSO", "qoARTSOD", "qoARTJual", "qoARTJualD",
                              "qoARTRJual", "qoARTRJualD", "qoINTSJ", "qoINTSJD", "qoARTBPiut", "qoARTBPiutDI",
                              "qoSYSettingInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(TDBMCurrency(nullptr, &g).SeedDefault());
        // The order matters: unit, categories and brands come before the items, whose INSERT ...
        // SELECT reads their ids. With one of those rows missing the select would find nothing and
        // insert no item, without an error. The unit is joined without a condition, so a second
        // unit here would insert each item twice.
        for (const char* stmt :
             {"INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')",
              "INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, NmMKategoriBrg) VALUES ('K1', 'Alat'), ('K2', 'Bahan')",
              "INSERT INTO qoINMMerk (KdMMerk, NmMMerk) VALUES ('M1', 'Kuat'), ('M2', 'Awet')",
              "INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, IdMKategoriBrg, IdMMerk, HasStock) "
              "SELECT 'A', 'Palu', s.IdMStn, k.IdMKategoriBrg, m.IdMMerk, 1 FROM qoINMStn s, qoINMKategoriBrg k, "
              "qoINMMerk m WHERE k.KdMKategoriBrg = 'K1' AND m.KdMMerk = 'M1'",
              "INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, IdMKategoriBrg, IdMMerk, HasStock) "
              "SELECT 'B', 'Semen', s.IdMStn, k.IdMKategoriBrg, m.IdMMerk, 1 FROM qoINMStn s, qoINMKategoriBrg k, "
              "qoINMMerk m WHERE k.KdMKategoriBrg = 'K2' AND m.KdMMerk = 'M2'",
              "INSERT INTO qoARMSales (KdMSales, NmMSales) VALUES ('SLS-1', 'Budi'), ('SLS-2', 'Ani'), "
              "('MGR-1', 'Pak Manajer')",
              "INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('CUS-1', 'Toko Satu'), ('CUS-2', 'Toko Dua')"})
            ASSERT_TRUE(exec(QString::fromUtf8(stmt))) << stmt;
        // Dialogs recorded during the set-up must not count in a test's own checks.
        fx.dialogs.clear();
    }

    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        // The form starts on February 2024, so INV-04 of 1 March falls outside unless a test moves
        // the dates.
        auto w = openReport<TForm>(g, &dev, Menu);
        w->EditTglAwal->setDateTime(at(2, 1));
        w->EditTglAkhir->setDateTime(at(2, 29));
        return w;
    }

    // A document header with its lines; the lines' SubTotal is Qty * (price - disc). Extra
    // sets further header columns ("IdTSO = 3").
    int document(const char* Table, const char* Doc, const char* Bukti, const QDateTime& Tgl, const char* Sales,
                 const char* Cust, int Void, int Netto, const std::vector<Line>& Lines, const QString& Extra = {},
                 const char* SourceKey = nullptr)
    {
        // Both names are spliced into the SQL: "qoARTSO" with "TSO" gives the columns BuktiTSO and
        // TglTSO, the key IdTSO and the line table qoARTSOD. Netto is taken as given and also
        // written to Bruto; it is not computed from the lines, so a caller can make the two
        // differ.
        const QString t = QLatin1String(Table), d = QLatin1String(Doc);
        // The first arg() call fills nine markers in one pass, the most that overload takes, so
        // the optional tail %10 needs a call of its own. EXPECT is used because ASSERT can only
        // leave a function that returns void.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET Bukti%2 = %3, Tgl%2 = %4, IdMSales = %5, IdMCust = %6, "
                                        "Void = %7, Bruto = %8, Netto = %8, IdMCurrency = %9%10")
                             .arg(t, d, SqlStr(QLatin1String(Bukti)), SqlDateTime(Tgl),
                                  idOf("qoARMSales", "IdMSales", "KdMSales", Sales),
                                  idOf("qoARMCust", "IdMCust", "KdMCust", Cust), SqlInt(Void), SqlInt(Netto),
                                  SqlInt(TDBMCurrency(nullptr, &g).DefaultId()))
                             .arg(Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra)));
        // Read before the lines are inserted, as each of them carries the header's key.
        const int id = lastId(qPrintable("Id" + d), Table);
        // A line of 10 at 100 less 10 gets SubTotal 10 * (100 - 10) = 900. The source id is
        // written only when SourceKey names its column; without one, Line::source is ignored.
        for (const Line& l : Lines)
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1D SET Id%2 = %3, IdMBrg = %4, Qty = %5, HrgStn = %6, "
                                            "DiscV = %7, SubTotal = %8%9")
                                 .arg(t, d, SqlInt(id), item(l.item), SqlInt(l.qty), SqlInt(l.price), SqlInt(l.disc),
                                      SqlInt(l.qty * (l.price - l.disc)))
                                 .arg(SourceKey ? QStringLiteral(", %1 = %2").arg(QLatin1String(SourceKey), SqlInt(l.source))
                                                : QString())));
        return id;
    }
    // Finds a line by its document and item, which is enough as long as no item stands twice on a
    // document. When nothing matches the result is 0, the same value Line::source uses for no
    // source.
    int lineId(const char* Table, const char* Key, int Doc, const char* DocKey, const char* Item)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND IdMBrg = %5")
                          .arg(QLatin1String(Key), QLatin1String(Table), QLatin1String(DocKey), SqlInt(Doc),
                               item(Item)))
            .toInt();
    }

    // The small book: two live quotations and a void one; an order from the first quotation
    // with two invoices drawn from it; an invoice without salesman or order; a void invoice;
    // an invoice of March; a return of the first invoice and a void return.
    int pn1 = 0, so1 = 0, inv1 = 0;
    // Documents are inserted from quotation to order to invoice to return, because each later one
    // needs the ids of the earlier. Numbers, dates and insertion order deliberately disagree for
    // INV-02 and INV-01, so a list sorted by the wrong one shows up.
    void book()
    {
        // The lines give 10 * 90 + 5 * 200 = 1900, equal to the header. The status set here tells
        // this quotation from PN-02, which keeps the column's default.
        pn1 = document("qoARTPenawaran", "TPenawaran", "PN-01", at(2, 2), "SLS-1", "CUS-1", 0, 1900,
                       {{"A", 10, 100, 10}, {"B", 5, 200, 0}}, "StatusPenawaran = 1");
        document("qoARTPenawaran", "TPenawaran", "PN-02", at(2, 4), "SLS-2", "CUS-2", 0, 100, {{"B", 2, 50, 0}});
        document("qoARTPenawaran", "TPenawaran", "PN-03", at(2, 6), "SLS-1", "CUS-1", 1, 70, {{"A", 1, 70, 0}});
        // Only the line of A is looked up, so only that line of the order is tied to the
        // quotation. The order's line of B has source 0, and the quotation report must therefore
        // show no ordered quantity for B.
        const int pnLineA = lineId("qoARTPenawaranD", "IdTPenawaranD", pn1, "IdTPenawaran", "A");
        // 4 * 90 + 5 * 200 = 1360. The price of 90 is the quoted 100 less its discount of 10, so
        // the order line carries no discount of its own.
        so1 = document("qoARTSO", "TSO", "SO-01", at(2, 6), "SLS-1", "CUS-1", 0, 1360,
                       {{"A", 4, 90, 0, pnLineA}, {"B", 5, 200, 0}},
                       "IdTPenawaran = " + SqlInt(pn1) + ", IdMSalesManager = " +
                           idOf("qoARMSales", "IdMSales", "KdMSales", "MGR-1"),
                       "IdTPenawaranD");
        // Has neither a quotation nor a manager, so it tests the blank filters and the group
        // without a sales manager.
        document("qoARTSO", "TSO", "SO-02", at(2, 15), "SLS-2", "CUS-2", 0, 90, {{"A", 1, 90, 0}});
        document("qoARTSO", "TSO", "SO-03", at(2, 16), "SLS-2", "CUS-2", 1, 90, {{"A", 1, 90, 0}});
        const QString fromOrder = "IdTSO = " + SqlInt(so1);
        // Netto is 1100 while the line comes to 2 * 500 = 1000. The difference lets the tests tell
        // a sum over headers from a sum over lines. It takes 2 of the 4 pieces of A ordered.
        inv1 = document("qoARTJual", "TJual", "INV-01", at(2, 8), "SLS-1", "CUS-1", 0, 1100,
                        {{"A", 2, 500, 0, lineId("qoARTSOD", "IdTSOD", so1, "IdTSO", "A")}}, fromOrder, "IdTSOD");
        // The null salesman is stored as 0 and no IdTSO is given. A report that joined salesmen or
        // orders strictly would lose this invoice.
        document("qoARTJual", "TJual", "INV-02", at(2, 5), nullptr, "CUS-2", 0, 300, {{"B", 3, 100, 0}});
        document("qoARTJual", "TJual", "INV-03", at(2, 7), "SLS-1", "CUS-1", 1, 700, {{"A", 1, 700, 0}});
        // Takes all 5 pieces of B, so that order line is complete while the line of A still has 2
        // open.
        document("qoARTJual", "TJual", "INV-05", at(2, 12), "SLS-1", "CUS-1", 0, 1000,
                 {{"B", 5, 200, 0, lineId("qoARTSOD", "IdTSOD", so1, "IdTSO", "B")}}, fromOrder, "IdTSOD");
        document("qoARTJual", "TJual", "INV-04", at(3, 1), "SLS-1", "CUS-1", 0, 999, {{"A", 1, 999, 0}});
        // One of the two pieces of INV-01 comes back, tied to it by IdTJual on the header.
        document("qoARTRJual", "TRJual", "RJ-01", at(2, 20), "SLS-1", "CUS-1", 0, 500, {{"A", 1, 500, 0}},
                 "IdTJual = " + SqlInt(inv1));
        document("qoARTRJual", "TRJual", "RJ-02", at(2, 21), "SLS-2", "CUS-2", 1, 200, {{"B", 2, 100, 0}});
    }

    // Runs the statement and keeps one field of each row in the order returned, so comparing the
    // list checks both selection and sorting. The local list hides the fixture's directory of the
    // same name.
    QStringList column(const QString& Sql, const char* Field)
    {
        QStringList out;
        for (const auto& row : openRows(g, Sql))
            out << row.at(QLatin1String(Field));
        return out;
    }
    // The sum of a money column of a statement's rows, in whole units.
    long long sum(const QString& Sql, const char* Field)
    {
        // Each value is rounded before it is added, which loses nothing here because the amounts
        // in the book are whole.
        long long s = 0;
        for (const QString& v : column(Sql, Field))
            s += llround(v.toDouble());
        return s;
    }

    // Save (F5) into a fresh file; the workbook read back.
    std::unique_ptr<XlsxReadBack> saved(TFormqoReport& w, const QString& Name)
    {
        // The file name is queued before F5 is pressed, to answer the save dialog that the key
        // opens. The dialog record is cleared first, so the check for one file dialog counts this
        // save alone.
        const QString file = out.filePath(Name + ".xlsx");
        fx.dialogs.clear();
        fx.dialogs.fileNames.push_back(file);
        activeAgain(&w);
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_EQ(fx.dialogs.files.size(), 1);
        EXPECT_TRUE(fx.dialogs.errors().isEmpty()) << fx.dialogs.errors().join(", ").toStdString();
        return std::make_unique<XlsxReadBack>(file);
    }
    // The numbers a workbook holds in number cells (no formula), and its texts.
    static QList<double> numbers(const XlsxReadBack& x)
    {
        // In a workbook a cell without a type holds a number, and dates are stored as numbers too,
        // so they are in this list as well.
        QList<double> n;
        for (const QString& ref : x.refs())
            if (const auto c = x.cell(ref); c.type.isEmpty() && !c.value.isEmpty())
                n << c.value.toDouble();
        return n;
    }
    // For lists whose order is not part of the check. The sort is by text: "-" comes before the
    // digits.
    static QStringList sorted(QStringList L)
    {
        L.sort();
        return L;
    }
    // The counterpart of numbers(): a cell that has a type goes here, so an amount written as text
    // would turn up in this list and be missing from the other.
    static QStringList texts(const XlsxReadBack& x)
    {
        QStringList t;
        for (const QString& ref : x.refs())
            if (const auto c = x.cell(ref); !c.type.isEmpty())
                t << c.text;
        return t;
    }
};

// ---- sales and returns -------------------------------------------------------------

TEST_F(SalesRegisterTest, InvoicesAndReturnsByVoidFiltersAndGroups)
{
    book();
    auto w = open<TFormqoARLTJualHrn>(333);
    EXPECT_EQ(w->windowTitle(), "Laporan Penjualan Harian");
    EXPECT_EQ(w->ComboBoxJenis->currentText(), "Penjualan");
    // One setting of the whole form and the document numbers it must list, in order. The cases
    // fill it by position.
    struct Case {
        const char* Reason;
        int Jenis;
        bool Void;
        const char *Sales, *Cust, *Doc, *Source;
        int Group, Order;
        QStringList Numbers;
    };
    // The filters match part of a text and ignore case: "DUA" finds Toko Dua and "05" finds
    // INV-05. By customer the two invoices of CUS-1 come first, although INV-02 of CUS-2 has the
    // earliest date.
    const std::vector<Case> cases = {
        {"live invoices of the period by date; the one without salesman stays", 0, false, "", "", "", "", 0, 0,
         {"INV-02", "INV-01", "INV-05"}},
        {"void ones only", 0, true, "", "", "", "", 0, 0, {"INV-03"}},
        {"a salesman filter leaves out the invoice without one", 0, false, "SLS", "", "", "", 0, 0,
         {"INV-01", "INV-05"}},
        {"customer name", 0, false, "", "DUA", "", "", 0, 0, {"INV-02"}},
        {"the invoice number", 0, false, "", "", "05", "", 0, 0, {"INV-05"}},
        {"the order number", 0, false, "", "", "", "SO-01", 0, 0, {"INV-01", "INV-05"}},
        {"by date whatever the order choice", 0, false, "", "", "", "", 0, 1, {"INV-02", "INV-01", "INV-05"}},
        {"by customer, then number", 0, false, "", "", "", "", 2, 0, {"INV-01", "INV-05", "INV-02"}},
        {"by salesman (none first), then date", 0, false, "", "", "", "", 1, 1, {"INV-02", "INV-01", "INV-05"}},
        {"live returns", 1, false, "", "", "", "", 0, 0, {"RJ-01"}},
        {"void returns", 1, true, "", "", "", "", 0, 0, {"RJ-02"}},
        {"returns of an invoice whose number holds the text", 1, false, "", "", "", "INV-01", 0, 0, {"RJ-01"}},
        {"... and of no other", 1, false, "", "", "", "INV-02", 0, 0, {}},
    };
    // Each case sets all eight controls, so none inherits a filter from the one before and cases
    // can be added or moved freely.
    for (const Case& c : cases) {
        w->ComboBoxJenis->setCurrentIndex(c.Jenis);
        w->CheckBoxShowVoid->setChecked(c.Void);
        w->EditKode1->setText(QLatin1String(c.Sales));
        w->EditNama2->setText(QLatin1String(c.Cust));
        w->EditKodeTJual->setText(QLatin1String(c.Doc));
        w->EditKodeTSO->setText(QLatin1String(c.Source));
        w->ComboBoxGroup->setCurrentIndex(c.Group);
        w->ComboBoxOrder->setCurrentIndex(c.Order);
        // Statement 0 yields the document headers. The number's column is named after the kind, so
        // it has to change with Jenis.
        EXPECT_EQ(column(statementOf(*w, 0), c.Jenis ? "BuktiTRJual" : "BuktiTJual"), c.Numbers) << c.Reason;
    }
    // The last case leaves "INV-02" in the source filter, which would hide the only live return
    // from the totals below.
    for (TqoEdit* e : {w->EditKode1, w->EditNama2, w->EditKodeTJual, w->EditKodeTSO})
        e->clear();
    w->ComboBoxGroup->setCurrentIndex(0);

    // The kind renames the document groups.
    const auto title = [&](const char* Name) { return w->findChild<QGroupBox*>(Name)->title(); };
    // The form still shows returns here, as the last case left it. The source document is then an
    // invoice, where for a sale it is an order.
    EXPECT_EQ(title("GroupBoxTSO"), "Invoice");
    EXPECT_EQ(title("GroupBoxTSJ"), "Penerimaan Barang");
    w->ComboBoxJenis->setCurrentIndex(0);
    EXPECT_EQ((QStringList{title("GroupBoxTJual"), title("GroupBoxTSO"), title("GroupBoxTSJ")}),
              (QStringList{"Invoice", "PO In", "Surat Jalan"}));

    // The totals equal the documents', live and void; the lines are the documents' lines.
    struct Total {
        // Headers and lines have separate expected sums because they come from separate statements
        // and differ for live sales.
        int Jenis;
        bool Void;
        long long Netto, Lines;
    };
    for (const Total& t : {Total{0, false, 1100 + 300 + 1000, 1000 + 300 + 1000}, Total{0, true, 700, 700},
                           Total{1, false, 500, 500}, Total{1, true, 200, 200}}) {
        w->ComboBoxJenis->setCurrentIndex(t.Jenis);
        w->CheckBoxShowVoid->setChecked(t.Void);
        EXPECT_EQ(sum(statementOf(*w, 0), "Netto"), t.Netto) << t.Jenis << t.Void;
        EXPECT_EQ(sum(statementOf(*w, 1), "SubTotal"), t.Lines) << t.Jenis << t.Void;
    }
    // The loop ends on void returns, so kind and void box go back before the printout. Grouping by
    // salesman gives the pages a group for the invoice that has none.
    w->ComboBoxJenis->setCurrentIndex(0);
    w->CheckBoxShowVoid->setChecked(false);
    w->ComboBoxGroup->setCurrentIndex(1);
    // Statement 3 carries the settings the printed layout reads, among them the name of the
    // grouping.
    EXPECT_EQ(column(statementOf(*w, 3), "SettingGroup"), QStringList{"MSales"});
    EXPECT_EQ(column(statementOf(*w, 3), "KdMCurrencyDefault"), QStringList{"IDR"});

    const auto pages = showPages(*w, "qoARLTJualHrn");
    ASSERT_FALSE(pages.empty());
    // A preview with data must not raise the message that there is none.
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"INV-02", "INV-01", "INV-05"}));
    EXPECT_EQ(namedTexts(pages, "MemoGroup"), (QStringList{"Sales : (tanpa sales)", "Sales : SLS-1 - Budi"}));
    // The group without a salesman holds INV-02 alone; SLS-1 has 1100 + 1000 = 2100. Pages use a
    // point for thousands and a comma for decimals.
    EXPECT_EQ(namedTexts(pages, "MemoNettoGroup"), (QStringList{"300,00", "2.100,00"}));
    EXPECT_EQ(namedTexts(pages, "MemoNettoTotal"), QStringList{"2.400,00"});
    EXPECT_EQ(namedTexts(pages, "MemoKdMBrg"), (QStringList{"B", "A", "B"}));
    EXPECT_EQ(namedTexts(pages, "MemoCompanyNameTitle"), QStringList{"PT Niaga Sejahtera"});
    // The PDF is read back as text, which checks the exported file apart from the pages in memory.
    const QString pdf = pdfText(reportPdfPath("qoARLTJualHrn"));
    EXPECT_TRUE(pdf.contains("LAPORAN PENJUALAN HARIAN")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("2.400,00")) << pdf.toStdString();

    auto x = saved(*w, "jual");
    ASSERT_TRUE(x->ok());
    const QList<double> n = numbers(*x);
    // Three document amounts and their total 2400 must be number cells; had they been written as
    // text, numbers() would not return them.
    for (double v : {1100.0, 300.0, 1000.0, 2400.0})
        EXPECT_TRUE(n.contains(v)) << v;
    EXPECT_TRUE(texts(*x).contains("INV-05"));

    // The returns print their own layout; one day prints that day alone.
    w->ComboBoxJenis->setCurrentIndex(1);
    // Both ends are the same moment, the one RJ-01 carries. The period line then names a single
    // date and not a range.
    w->EditTglAwal->setDateTime(at(2, 20));
    w->EditTglAkhir->setDateTime(at(2, 20));
    const auto returns = showPages(*w, "qoARLTRJualHrn");
    ASSERT_FALSE(returns.empty());
    EXPECT_EQ(namedTexts(returns, "MemoPeriode"), QStringList{"Periode 20 Februari 2024"});
    EXPECT_EQ(namedTexts(returns, "MemoTitle"), QStringList{"LAPORAN RETUR PENJUALAN HARIAN"});
    EXPECT_EQ(namedTexts(returns, "MemoNettoTotal"), QStringList{"500,00"});
    auto r = saved(*w, "retur");
    ASSERT_TRUE(r->ok());
    EXPECT_TRUE(numbers(*r).contains(500.0));

    // Nothing in the period: the information, and neither preview nor file.
    w->EditTglAwal->setDateTime(at(1, 1));
    w->EditTglAkhir->setDateTime(at(1, 31));
    // The saves above left file dialogs in the record; without this they would mix with what F2
    // raises.
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);  // no preview opens
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
}

// ---- quotations ----------------------------------------------------------------------

TEST_F(SalesRegisterTest, QuotationsPerDocumentAndPerItem)
{
    book();
    auto w = open<TFormqoARLTPenawaranHrn>(331);
    EXPECT_EQ(w->windowTitle(), "Laporan Penawaran Harga Harian");
    EXPECT_EQ(w->ComboBoxStatus->currentText(), "Semua");
    // Listing by document offers three groupings; switching to items below raises this to six, so
    // the combo's indexes mean different things in the two kinds.
    EXPECT_EQ(w->ComboBoxGroup->count(), 3);
    EXPECT_TRUE(w->EditKodeMBrg->ReadOnly());
    EXPECT_TRUE(w->CheckBoxShowVoid->isEnabled());

    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), (QStringList{"PN-01", "PN-02"}));
    // Each quotation shows the order drawn from it, and PN-02 must stay in the list with a blank
    // although it has none.
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTSO"), (QStringList{"SO-01", ""}));
    EXPECT_EQ(sum(statementOf(*w, 0), "Netto"), 1900 + 100);
    EXPECT_EQ(sum(statementOf(*w, 1), "SubTotal"), 900 + 1000 + 100);
    w->CheckBoxShowVoid->setChecked(true);
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), QStringList{"PN-03"});
    EXPECT_EQ(sum(statementOf(*w, 1), "SubTotal"), 70);
    w->CheckBoxShowVoid->setChecked(false);
    // A customer (or salesman) filter narrows the quotations and their lines alike.
    w->EditKode2->setText("CUS-2");
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), QStringList{"PN-02"});
    EXPECT_EQ(column(statementOf(*w, 1), "KdMBrg"), QStringList{"B"});
    w->EditKode2->clear();
    w->EditNama1->setText("BUDI");
    // PN-01 appears once for each of its two lines, which shows that the salesman filter reaches
    // the line statement too.
    EXPECT_EQ(column(statementOf(*w, 1), "BuktiTPenawaran"), (QStringList{"PN-01", "PN-01"}));
    w->EditNama1->clear();
    // PN-01 drops out because its status was set to 1; PN-02 kept the default.
    w->ComboBoxStatus->setCurrentIndex(1);  // Baru
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), QStringList{"PN-02"});
    w->ComboBoxStatus->setCurrentIndex(0);

    const auto pages = showPages(*w, "qoARLTPenawaranHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"PN-01", "PN-02"}));
    // One entry for each quotation line: 4 pieces of PN-01's A were ordered. Its B gets a dash,
    // since the order's line of B names no quotation line, and so does PN-02's.
    EXPECT_EQ(namedTexts(pages, "MemoQtySO"), (QStringList{"4", "-", "-"}));
    EXPECT_EQ(namedTexts(pages, "MemoNettoTotal"), QStringList{"2.000,00"});
    auto doc = saved(*w, "penawaran");
    ASSERT_TRUE(doc->ok());
    EXPECT_TRUE(numbers(*doc).contains(2000.0));

    // Per item: the item filters open, the void box off and no void quotation, whatever it says.
    w->ComboBoxJenis->setCurrentIndex(1);
    EXPECT_FALSE(w->EditKodeMBrg->ReadOnly());
    EXPECT_FALSE(w->CheckBoxShowVoid->isEnabled());
    EXPECT_EQ(w->ComboBoxGroup->count(), 6);
    EXPECT_EQ(w->ComboBoxGroup->currentText(), "Kategori Barang");
    // Listing by item takes everything from statement 0, so the line statement is left blank.
    EXPECT_TRUE(statementOf(*w, 1).trimmed().isEmpty());
    // A disabled box can still be ticked from code. The rows expected next are live ones only, so
    // its state must be ignored in this kind.
    w->CheckBoxShowVoid->setChecked(true);
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), (QStringList{"PN-01", "PN-01", "PN-02"}));
    EXPECT_EQ(column(statementOf(*w, 0), "KdMKategoriBrg"), (QStringList{"K1", "K2", "K2"}));
    EXPECT_EQ(column(statementOf(*w, 3), "SettingGroup"), QStringList{"MKategoriBrg"});
    // Awet is the brand of item B, so the line of A goes while PN-01 stays through its other line.
    w->EditNamaMMerk->setText("AWET");
    EXPECT_EQ(column(statementOf(*w, 0), "BuktiTPenawaran"), (QStringList{"PN-01", "PN-02"}));
    w->EditNamaMMerk->clear();
    w->ComboBoxGroup->setCurrentIndex(4);  // Merk: M1 then M2
    EXPECT_EQ(column(statementOf(*w, 0), "KdMBrg"), (QStringList{"A", "B", "B"}));
    // Back to the grouping by category, which the group headings of the printout below expect.
    w->ComboBoxGroup->setCurrentIndex(3);

    const auto items = showPages(*w, "qoARLRekapTPenawaran");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(namedTexts(items, "MemoGroup"),
              (QStringList{"Kategori : K1 - Alat", "Kategori : K2 - Bahan"}));
    EXPECT_EQ(namedTexts(items, "MemoSubTotalTotal"), QStringList{"2.000,00"});

    // The sheet of its own: title, period, the columns, formulas over each row's values
    // holding their numbers, and the totals.
    auto x = saved(*w, "rekap");
    ASSERT_TRUE(x->ok());
    // This checks the file name the form proposes, not the one the test answers with.
    EXPECT_TRUE(fx.dialogs.files[0].FileName.startsWith("Rekapitulasi Penawaran Harga - "));
    EXPECT_EQ(x->cell("A1").text, "Rekapitulasi Penawaran Harga");
    EXPECT_EQ(x->cell("A2").text, "Periode 1 Februari 2024 s/d 29 Februari 2024");
    QStringList captions;
    // Sixteen captions stand in row 4, below the title and period; the data starts in row 5.
    for (char c = 'A'; c <= 'P'; ++c)
        captions << x->cell(QString(QChar(c)) + "4").text;
    EXPECT_EQ(captions, (QStringList{"Status", "No. Bukti", "Tanggal", "Sales", "Customer", "Cara Bayar",
                                     "Kode Barang", "Nama Barang", "Merk", "Kategori", "Qty Penawaran", "Stn",
                                     "Hrg Stn", "SubTotal Penawaran", "Qty PO In/SJ", "SubTotal PO In/SJ"}));
    // Row 5: PN-01's line of A: 10 at 100 less 10, 4 of them ordered.
    EXPECT_EQ(x->cell("A5").text, "Diterima");
    EXPECT_EQ(x->cell("B5").text, "PN-01");
    EXPECT_EQ(x->cell("C5").type, "") << "the date a date cell";
    EXPECT_EQ(x->cell("K5").value, "10");
    // The cell keeps the calculation from the list price of 100, and its stored value is the net
    // price of 90 used for the subtotals.
    EXPECT_TRUE(x->cell("M5").formula.startsWith("100")) << x->cell("M5").formula.toStdString();
    EXPECT_EQ(x->cell("M5").value, "90");
    EXPECT_EQ(x->cell("N5").value, "900");
    EXPECT_EQ(x->cell("O5").value, "4");
    // 4 ordered pieces at the net price of 90.
    EXPECT_EQ(x->cell("P5").value, "360");
    EXPECT_EQ(x->cell("P5").type, "") << "a number, not text";
    // Totals on row 8 under the totalled columns.
    EXPECT_EQ(x->cell("K8").formula, "SUM(K5:K7)");
    // Rows 5 to 7 hold the three quotation lines: 10 + 5 + 2 = 17.
    EXPECT_EQ(x->cell("K8").value, "17");
    EXPECT_EQ(x->cell("N8").value, "2000");
    EXPECT_EQ(x->cell("O8").value, "4");
    EXPECT_EQ(x->cell("P8").value, "360");
    // The cell may exist, for instance just for its style, but it must hold no formula.
    EXPECT_FALSE(x->cell("M8").exists && !x->cell("M8").formula.isEmpty()) << "the price has no total";
}

// ---- sales orders --------------------------------------------------------------------

TEST_F(SalesRegisterTest, SalesOrdersWithLinesOrInvoices)
{
    book();
    auto w = open<TFormqoARLTSOHrn>(332);
    EXPECT_EQ(w->windowTitle(), "Laporan PO In Harian");
    EXPECT_EQ(w->ComboBoxTampilkan->currentText(), "Detail Transaksi PO In");
    EXPECT_EQ(w->ComboBoxRealisasi->currentText(), "Semua");

    struct Case {
        const char* Reason;
        bool Void;
        int Realisasi;
        const char *Manager, *Penawaran;
        QStringList Numbers;
    };
    // SO-01 counts as not realised because one of its two lines is still open: B is invoiced in
    // full, A only 2 of 4. SO-02 has no invoice at all, so the filter for full realisation finds
    // nothing.
    const std::vector<Case> cases = {
        {"live orders", false, 0, "", "", {"SO-01", "SO-02"}},
        {"void ones only", true, 0, "", "", {"SO-03"}},
        {"none realised in full", false, 1, "", "", {}},
        {"not realised", false, 2, "", "", {"SO-01", "SO-02"}},
        {"the manager", false, 0, "MGR", "", {"SO-01"}},
        {"the quotation's number", false, 0, "", "PN-01", {"SO-01"}},
    };
    for (const Case& c : cases) {
        w->CheckBoxShowVoid->setChecked(c.Void);
        w->ComboBoxRealisasi->setCurrentIndex(c.Realisasi);
        w->EditKode1->setText(QLatin1String(c.Manager));
        w->EditKodeTPenawaran->setText(QLatin1String(c.Penawaran));
        EXPECT_EQ(column(statementOf(*w, 0), "BuktiTSO"), c.Numbers) << c.Reason;
    }
    // The last case leaves the quotation filter on PN-01, which would keep SO-02 out of the sum.
    w->CheckBoxShowVoid->setChecked(false);
    w->ComboBoxRealisasi->setCurrentIndex(0);
    w->EditKode1->clear();
    w->EditKodeTPenawaran->clear();
    EXPECT_EQ(sum(statementOf(*w, 0), "Netto"), 1360 + 90);

    // The lines with what was delivered and invoiced of them.
    EXPECT_EQ(column(statementOf(*w, 1), "BuktiTSO"), (QStringList{"SO-01", "SO-01", "SO-02"}));
    // Invoiced so far: 2 of A and 5 of B on SO-01, nothing on SO-02. Sorted, because the order of
    // lines within a document is not checked here.
    EXPECT_EQ(sorted(column(statementOf(*w, 1), "QtyJual")), (QStringList{"0", "2", "5"}));
    const auto pages = showPages(*w, "qoARLTSOHrn");
    ASSERT_FALSE(pages.empty());
    // What remains of each line is 4 - 2 = 2, 5 - 5 = 0 and 1 - 0 = 1; the zero prints as a dash.
    EXPECT_EQ(sorted(namedTexts(pages, "MemoSisa")), (QStringList{"-", "1", "2"}));
    EXPECT_EQ(namedTexts(pages, "MemoNettoTotal"), QStringList{"1.450,00"});
    auto lines = saved(*w, "so");
    ASSERT_TRUE(lines->ok());
    EXPECT_TRUE(numbers(*lines).contains(1450.0));

    // Realisation: each order with the invoices drawn from it; the invoice without an order
    // stands under none.
    w->ComboBoxTampilkan->setCurrentIndex(1);
    // With realisation chosen, statement 1 returns invoices in place of order lines. INV-02 is
    // absent as it names no order, and INV-03 is void.
    EXPECT_EQ(sorted(column(statementOf(*w, 1), "BuktiTJual")), (QStringList{"INV-01", "INV-05"}));
    w->ComboBoxGroup->setCurrentIndex(1);
    EXPECT_EQ(column(statementOf(*w, 3), "SettingGroup"), QStringList{"MSalesManager"});
    const auto invoices = showPages(*w, "qoARLTSOInvoiceHrn");
    ASSERT_FALSE(invoices.empty());
    // SO-02 now comes before SO-01, because the group without a manager is printed first.
    EXPECT_EQ(namedTexts(invoices, "MemoBukti"), (QStringList{"SO-02", "SO-01"}));
    EXPECT_EQ(sorted(namedTexts(invoices, "MemoBuktiTJual")), (QStringList{"INV-01", "INV-05"}));
    EXPECT_EQ(namedTexts(invoices, "MemoGroup"),
              (QStringList{"Sales Manager : (tanpa sales manager)", "Sales Manager : MGR-1 - Pak Manajer"}));
    auto real = saved(*w, "realisasi");
    ASSERT_TRUE(real->ok());
    const QList<double> n = numbers(*real);
    // 1100 and 1000 are the two invoices; 1450 is the total of the orders, 1360 + 90.
    for (double v : {1100.0, 1000.0, 1450.0})
        EXPECT_TRUE(n.contains(v)) << v;
}

// ---- the shell's reminders of orders not yet delivered and receivables falling due --------

TEST_F(SalesRegisterTest, RemindersOfOpenOrdersAndReceivables)
{
    clearRightsTables(g);
    seedAll(g);
    // Read again because the rights tables have just been cleared and seeded anew, after SetUp
    // loaded this user.
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
    const QDate today = QDate::currentDate();
    // Reminders count from the current day, so these documents are dated relative to it and not in
    // 2024 like the book.
    const auto day = [&](int Offset) { return today.addDays(Offset).startOfDay(); };
    const auto soLine = [&](int So, const char* Item) { return lineId("qoARTSOD", "IdTSOD", So, "IdTSO", Item); };
    // An order due in 3 days with one line still open; one delivered in full; a void one.
    const int open = document("qoARTSO", "TSO", "SO-10", day(-2), "SLS-1", "CUS-1", 0, 0,
                              {{"A", 4, 10, 0}, {"B", 3, 10, 0}}, "DeliveryTime = 5");
    // Due tomorrow, which would be soon enough for a reminder, but INV-11 below takes both pieces
    // and so closes it.
    const int done = document("qoARTSO", "TSO", "SO-11", day(-1), "SLS-1", "CUS-2", 0, 0, {{"A", 2, 10, 0}},
                              "DeliveryTime = 2");
    // Same dates and quantity as SO-11 but without an invoice, so being void is all that keeps it
    // out.
    document("qoARTSO", "TSO", "SO-12", day(-1), "SLS-1", "CUS-2", 1, 0, {{"A", 2, 10, 0}}, "DeliveryTime = 2");
    // The invoices drawn from the orders are paid in cash: due the day before today.
    document("qoARTJual", "TJual", "INV-10", day(-1), "SLS-1", "CUS-1", 0, 40,
             {{"A", 1, 10, 0, soLine(open, "A")}, {"B", 3, 10, 0, soLine(open, "B")}}, "IdTSO = " + SqlInt(open),
             "IdTSOD");
    // INV-10 above leaves 4 - 1 = 3 pieces of A open on SO-10 and closes B, while this one closes
    // SO-11.
    document("qoARTJual", "TJual", "INV-11", day(-1), "SLS-1", "CUS-2", 0, 20, {{"A", 2, 10, 0, soLine(done, "A")}},
             "IdTSO = " + SqlInt(done), "IdTSOD");
    // Receivables due in 2 days: one partly paid, one paid in full.
    const int part = document("qoARTJual", "TJual", "INV-20", day(-10), "SLS-1", "CUS-1", 0, 1000, {{"B", 1, 1000, 0}},
                              "CaraBayar = 2, CaraBayarTempo = 12");
    // Seven days' credit from five days ago falls due in 2 days, like INV-20 with 12 days from ten
    // days ago. The two differ only in what has been paid.
    const int paid = document("qoARTJual", "TJual", "INV-21", day(-5), "SLS-1", "CUS-2", 0, 500, {{"B", 1, 500, 0}},
                              "CaraBayar = 2, CaraBayarTempo = 7");
    // A fixed key is possible because SetUp emptied the table; the detail rows below refer to it.
    ASSERT_TRUE(exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut) VALUES (1, 'BP-1', " +
                     SqlDateTime(day(-1)) + ")"));
    // INV-20 receives 400 of 1000 and stays open; INV-21 receives its full 500 and must vanish
    // from the reminders.
    ASSERT_TRUE(exec("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', " + SqlInt(part) +
                     ", 400), (1, 'T', " + SqlInt(paid) + ", 500)"));
    // Both kinds of reminder are switched on here, because SetUp deleted the stored settings.
    g.SettingInfo->SetReminderShowPOIn(1);
    g.SettingInfo->SetReminderShowPiutJT(1);

    // The sources are shared by the whole program, so the list is emptied before the two modules
    // register. That is what keeps the purchasing box hidden.
    ReminderSources() = TReminderSources();
    RegisterSalesModule();
    RegisterReceivablesModule();
    std::unique_ptr<TFormqoSYReminder> w(CreateForm<TFormqoSYReminder>(nullptr, &g, dev, 13, QString()));
    w->show();
    // isVisibleTo asks whether the box would show along with its form, so the answer does not hang
    // on the window really being on screen.
    EXPECT_TRUE(w->CheckBoxSO->isVisibleTo(w.get()));
    EXPECT_TRUE(w->CheckBoxPiut->isVisibleTo(w.get()));
    EXPECT_FALSE(w->CheckBoxPO->isVisibleTo(w.get())) << "purchasing is not there";
    // Keyed by document number, so the order of the grid's rows does not matter.
    std::map<QString, QString> shown;
    for (int r = 0; r < w->DataSource->rowCount(); ++r)
        shown[w->DataSource->Value(r, "BuktiTrans").toString()] =
            w->DataSource->Value(r, "Keterangan").toString() + " | " + w->DataSource->Value(r, "SisaWaktu").toString();
    // The whole map is compared, so a paid, void, delivered or cash document that slipped in would
    // fail the test. SO-10 is due in 5 - 2 = 3 days with 3 pieces of A open. The text for INV-20
    // gives the invoice amount, not the 600 left to pay.
    EXPECT_EQ(shown, (std::map<QString, QString>{{"SO-10", "PO In belum terkirim u/ brg Palu (3) | 3"},
                                                 {"INV-20", "Piutang jatuh tempo IDR 1,000.00 | 2"}}));
    // Leaves no registered sources behind for tests that run later in the same process.
    ReminderSources() = TReminderSources();
}

}  // namespace
