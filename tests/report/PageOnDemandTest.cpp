/*
 * Checks that a report laid out a page at a time, in whatever order the pages are asked for or
 * while its rows are still being read, gives the pages of one run over all the rows. The fixture
 * fills two linked data sets and loads one template; wholeLayout makes the reference pages and
 * expectSamePage compares a page with its reference item by item. For reading in parts, PartRows
 * feeds empty copies of the data sets and waitLoaded spins the event loop until the preview
 * reports that it has loaded. Further tests cover errors, cancelling and saving to PDF and Excel.
 */
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxExport.h"
#include "tests/report/ReportTestSupport.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

using namespace reporttest;

namespace {

// Invoices under two levels of groups (customer, then month), each with 0..4 lines, some with
// long wrapping notes: group headers and footers, group, page and report totals, line numbers,
// details running over page ends and "page N of M"; then a second page definition listing the
// lines.
class InvoiceRegister : public ::testing::Test {
protected:
    void SetUp() override
    {
        // IdTJual links the two sets: the template's detail band names it as both masterField and
        // detailField.
        master = dataset({"IdTJual:i", "Bukti:s", "Cust:s", "Tgl:d", "Catatan:s", "Netto:m"}, {});
        detail = dataset({"IdTJual:i", "NmBrg:s", "Qty:i", "Jml:m"}, {});
        int id = 0;
        // Customer c gets 23 + 5c invoices, so 28 for the first and 58 for the seventh, 301 in
        // all. Days step by 11 within a customer, which keeps the rows of a month next to each
        // other as the month group needs. Customer 7 runs from January 2023 into September 2024,
        // so the group condition must hold the year as well as the month.
        for (int c = 1; c <= 7; ++c)
            for (int k = 0; k < 23 + c * 5; ++k) {
                // The id runs on across customers and is never reset, so it stays unique and a
                // detail line belongs to exactly one invoice.
                ++id;
                const QDate day = QDate(2023, 1, 1).addDays(k * 11 + c);
                // Every ninth invoice gets a note of 1 to 4 copies of the phrase: id 36 has one,
                // id 9 two and id 27 four. Row heights therefore differ under the stretching text,
                // and page ends do not fall at a regular count of rows.
                const QString note = id % 9 == 0 ? QStringLiteral("Catatan panjang %1 ").arg(id).repeated(1 + id % 4)
                                                 : QStringLiteral("-");
                masterRows << QVariantList{id, QStringLiteral("INV/%1").arg(id, 5, 10, QLatin1Char('0')),
                                           QStringLiteral("Customer %1").arg(c), day, note,
                                           money(QByteArray::number(id * 1234.5, 'f', 2).constData())};
                // The same row goes into the compact set and stays in the plain list, so that
                // other tests can feed identical rows through PlainRows or PartRows.
                master->appendRow(masterRows.back());
                // Invoice id has id % 5 lines, so ids 5, 10 and so on have none and test a master
                // without details. The 301 invoices have 601 lines together.
                for (int l = 0; l < id % 5; ++l) {
                    detailRows << QVariantList{id, QStringLiteral("Barang %1").arg(id * 7 + l), 1 + l,
                                               money(QByteArray::number(id * 100 + l, 'f', 0).constData())};
                    detail->appendRow(detailRows.back());
                }
            }
        // The names must match the dataset attributes and the field expressions in the template
        // below.
        report.setDataset("frxDBDatasetMaster", master.get());
        report.setDataset("frxDBDatasetDetail", detail.get());
        // The raw string ends at the first closing parenthesis followed directly by a double
        // quote. An attribute value that ends in a parenthesis therefore needs single quotes, as
        // the month condition has, and its own apostrophes must then be written as entities. The
        // footers close the groups from the inside out: month first, then customer.
        xml = QStringLiteral(R"(<report><page paper="HalfPage">
          <band type="reportTitle" height="10"><text width="120" height="8" bold="true">Register Penjualan [Date]</text></band>
          <band type="pageHeader" height="6"><text width="120" height="6">Halaman [Page#] dari [TotalPages#]</text></band>
          <band type="groupHeader" name="GroupCust" height="6" condition='frxDBDatasetMaster."Cust"'>
            <text width="100" height="6" bold="true">[frxDBDatasetMaster."Cust"]</text></band>
          <band type="groupHeader" name="GroupMonth" height="5" condition='FormatDateTime(&apos;yyyymm&apos;, frxDBDatasetMaster."Tgl")'>
            <text left="5" width="80" height="5">[FormatDateTime('MMMM yyyy', frxDBDatasetMaster."Tgl")]</text></band>
          <band type="masterData" name="MasterData1" dataset="frxDBDatasetMaster" height="5">
            <text width="10" height="5">[Line#]</text>
            <text left="10" width="25" height="5">[frxDBDatasetMaster."Bukti"]</text>
            <text left="35" width="45" height="5" stretch="true">[frxDBDatasetMaster."Catatan"]</text>
            <text left="80" width="30" height="5" align="right" format="#,##0.00">[frxDBDatasetMaster."Netto"]</text>
            <text left="110" width="20" height="5" align="right" format="#,##0">[SUM(frxDBDatasetMaster."Netto", MasterData1, 2)]</text></band>
          <band type="detailData" name="DetailData1" dataset="frxDBDatasetDetail" masterField="IdTJual" detailField="IdTJual" height="4">
            <text left="15" width="40" height="4">[Line#]. [frxDBDatasetDetail."NmBrg"]</text>
            <text left="80" width="30" height="4" align="right" format="#,##0.00">[frxDBDatasetDetail."Jml"]</text></band>
          <band type="groupFooter" height="5">
            <text left="35" width="45" height="5">Total bulan</text>
            <text left="80" width="30" height="5" align="right" format="#,##0.00">[SUM(frxDBDatasetMaster."Netto", MasterData1)]</text></band>
          <band type="groupFooter" height="6">
            <text left="35" width="45" height="6">Total [frxDBDatasetMaster."Cust"] ([COUNT(MasterData1)])</text>
            <text left="80" width="30" height="6" align="right" format="#,##0.00">[SUM(frxDBDatasetMaster."Netto", MasterData1)]</text></band>
          <band type="summary" height="6"><text left="80" width="30" height="6" align="right" format="#,##0.00">[SUM(frxDBDatasetMaster."Netto", MasterData1)]</text></band>
          <band type="pageFooter" height="6">
            <text width="60" height="6">Jumlah halaman ini</text>
            <text left="80" width="30" height="6" align="right" format="#,##0.00">[SUM(frxDBDatasetDetail."Jml", DetailData1)]</text></band>
        </page><page paper="HalfPage">
          <band type="reportTitle" height="8"><text width="120" height="8">Daftar Barang</text></band>
          <band type="masterData" name="MasterData2" dataset="frxDBDatasetDetail" height="4">
            <text width="40" height="4">[Line#]. [frxDBDatasetDetail."NmBrg"]</text>
            <text left="80" width="30" height="4" align="right" format="#,##0">[SUM(frxDBDatasetDetail."Jml", MasterData2, 2)]</text></band>
          <band type="pageFooter" height="6"><text width="60" height="6">Halaman [Page#] dari [TotalPages#]</text></band>
        </page></report>)");
        loadXml(report, xml);
    }

    // Every page as the whole layout gives it.
    std::vector<ReportPage> wholeLayout()
    {
        std::vector<ReportPage> pages;
        // EXPECT is used since the ASSERT macros return without a value, which a function
        // returning a vector cannot do. Pages are moved out of the callback's argument, so they
        // stay usable after the run ends.
        EXPECT_TRUE(report.run([&pages](ReportPage& p) {
            pages.push_back(std::move(p));
            return true;
        })) << report.errorString().toStdString();
        return pages;
    }

    // The report is given bare pointers to these sets. They are declared before it, so they are
    // destroyed after it.
    std::unique_ptr<ReportMemoryDataset> master, detail;
    QList<QVariantList> masterRows, detailRows;
    // Kept so that a test can load the same template into a second report.
    QString xml;
    Report report;
};

// Rows held as given, one variant a value: what the compact data set must read as.
class PlainRows : public ReportDataset {
public:
    // Takes the names and types of the fields from an existing set but the values from the list,
    // so the two sets differ in how they store rows and not in their columns.
    PlainRows(const ReportDataset& fieldsOf, QList<QVariantList> rows) : rows_(std::move(rows))
    {
        for (int f = 0; f < fieldsOf.fieldCount(); ++f) fields_.append({fieldsOf.fieldName(f), fieldsOf.fieldType(f)});
    }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override { return fields_[field].first; }
    QMetaType fieldType(int field) const override { return fields_[field].second; }
    int rowCount() const override { return int(rows_.size()); }
    // QList::value gives an invalid variant for a row or field out of range, where indexing would
    // break. The using line below keeps the base's other overloads of value visible, which this
    // override would otherwise hide.
    QVariant value(int row, int field) const override { return rows_.value(row).value(field); }
    using ReportDataset::value;

private:
    QList<std::pair<QString, QMetaType>> fields_;
    QList<QVariantList> rows_;
};

// Pages of another report from the same template text match by the objects' names.
void expectSamePage(const ReportPage& got, const ReportPage& want, bool sameReport = true)
{
    // A failed ASSERT leaves this helper but not the calling test, so a loop over pages goes on to
    // compare the following ones.
    ASSERT_EQ(got.number, want.number);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    // Must stop here on a difference: the loop below indexes both lists by the expected size.
    ASSERT_EQ(got.items.size(), want.items.size()) << "page " << want.number;
    for (size_t i = 0; i < want.items.size(); ++i) {
        const ReportItem& a = want.items[i];
        const ReportItem& b = got.items[i];
        // Pages from one report point at the same template objects, so the pointers are compared.
        // Another report has loaded objects of its own, so there the names must agree, once both
        // pointers are known not to be null.
        if (sameReport)
            ASSERT_EQ(b.object, a.object) << "page " << want.number << " item " << i;
        else
            ASSERT_TRUE(a.object && b.object && b.object->name == a.object->name && b.name == a.name)
                << "page " << want.number << " item " << i;
        EXPECT_EQ(b.rect, a.rect) << "page " << want.number << " " << a.text.toStdString();
        EXPECT_EQ(b.text, a.text) << "page " << want.number;
        EXPECT_EQ(b.value, a.value) << "page " << want.number << " " << a.text.toStdString();
        EXPECT_EQ(b.lead, a.lead);
        EXPECT_EQ(b.endValue, a.endValue);
        EXPECT_EQ(b.fontSize, a.fontSize);
        EXPECT_EQ(b.overflow, a.overflow);
        // The band's kind and sequence are compared too, so an item with the right text and place
        // still fails if it comes from another band.
        EXPECT_EQ(b.bandKind, a.bandKind);
        EXPECT_EQ(b.bandSeq, a.bandSeq);
    }
}

}  // namespace

TEST_F(InvoiceRegister, PageLaidOutAloneIsThePageOfTheWholeLayout)
{
    const std::vector<ReportPage> whole = wholeLayout();
    // Guards the test data: with few pages, the jumps below would hardly differ from reading in
    // order.
    ASSERT_GT(whole.size(), 12u);
    // Built on the report's own template, data sets and environment, so its items point at the
    // same objects as the reference pages and can be compared by pointer.
    ReportLayout layout(report.reportTemplate(), report.datasets(), report.environment());
    // Indexing comes first: the page count is read and single pages are laid out from here on.
    ASSERT_TRUE(layout.index()) << layout.errorString().toStdString();
    ASSERT_EQ(layout.pageCount(), int(whole.size()));
    const int last = layout.pageCount() - 1;
    // the last page first, then back to the start, then jumping about, then in order
    std::vector<int> order = {last, 0, last - 1, 1, last / 2, last / 3, last};
    // With 20 pages the order is 19, 0, 18, 1, 9, 6, 19 and then 0 to 19. Pages are thus asked for
    // again after others, which shows that a page does not depend on the one laid out before it.
    for (int i = 0; i <= last; ++i) order.push_back(i);
    for (int i : order) {
        ReportPage page;
        ASSERT_TRUE(layout.layOutPage(i, page)) << i << ' ' << layout.errorString().toStdString();
        expectSamePage(page, whole[size_t(i)]);
    }
    ReportPage none;
    // An index just outside either end must be refused.
    EXPECT_FALSE(layout.layOutPage(last + 1, none));
    EXPECT_FALSE(layout.layOutPage(-1, none));
    // what the pages are checked on: groups and totals that run over page ends
    const auto lastTotal = std::find_if(whole.begin(), whole.end(), [](const ReportPage& p) {
        // Looks for a part of the text, because the footer goes on with the invoice count in
        // brackets.
        return !p.texts().filter(QStringLiteral("Total Customer 7")).isEmpty();
    });
    // At least two pages must follow the one with the last customer's total. The first of them
    // carries the title of the second page definition, which therefore starts on a new page.
    ASSERT_LT(lastTotal + 2, whole.end()) << "the second definition's lines run over pages of their own";
    EXPECT_TRUE((lastTotal + 1)->texts().contains(QStringLiteral("Daftar Barang")));
    // The total in the page header counts the pages of both definitions, so even page 2 needs the
    // length of the whole report.
    EXPECT_TRUE(whole[1].texts().contains(QStringLiteral("Halaman 2 dari %1").arg(whole.size())));
}

TEST_F(InvoiceRegister, PreviewShowsThePagesOfTheWholeLayout)
{
    const std::vector<ReportPage> whole = wholeLayout();
    // No row reader is passed, so the page count can be checked at once without waiting for
    // loading to end.
    ReportPreview preview(report);
    ASSERT_TRUE(preview.ready()) << preview.errorString().toStdString();
    ASSERT_EQ(preview.pageCount(), int(whole.size()));
    preview.showPage(preview.pageCount() - 1);
    expectSamePage(preview.page(preview.currentPage()), whole.back());
    // Runs from the last index down to 0, since the decrement happens inside the condition.
    for (int i = preview.pageCount(); i-- > 0;) expectSamePage(preview.page(i), whole[size_t(i)]);
}

// The compact data sets lay out the pages the same rows held as given lay out.
TEST_F(InvoiceRegister, CompactRowsGiveThePagesOfTheRowsAsGiven)
{
    const std::vector<ReportPage> compact = wholeLayout();
    // Declared before the report that points at them, so they are destroyed after it.
    PlainRows plainMaster(*master, masterRows), plainDetail(*detail, detailRows);
    Report plain;
    plain.setDataset("frxDBDatasetMaster", &plainMaster);
    plain.setDataset("frxDBDatasetDetail", &plainDetail);
    loadXml(plain, xml);
    std::vector<ReportPage> given;
    ASSERT_TRUE(plain.run([&given](ReportPage& p) {
        given.push_back(std::move(p));
        return true;
    })) << plain.errorString().toStdString();
    ASSERT_EQ(compact.size(), given.size());
    // The second report loaded the template for itself, so its objects have other addresses and
    // are matched by name.
    for (size_t i = 0; i < given.size(); ++i) expectSamePage(compact[i], given[i], false);
}

// A text that cannot be made stops the report when it is indexed, not when its page is shown.
TEST(PageOnDemand, TextErrorFoundWhenIndexed)
{
    auto rows = dataset({"No:i"}, {});
    for (int i = 1; i <= 400; ++i) rows->appendRow({i});
    Report report;
    report.setDataset("frxDBDataset", rows.get());
    report.environment().amountInWords = [](const QVariant& amount, QString* error) {
        // Row 390 of 400 fails, far behind the first page. A text is still returned, so it is the
        // filled error string alone that must stop the report.
        if (amount.toLongLong() == 390) *error = QStringLiteral("Jumlah terlalu besar.");
        return QStringLiteral("sekian");
    };
    loadXml(report, R"(<report><page paper="HalfPage">
      <band type="masterData" dataset="frxDBDataset" height="5">
        <text width="40" height="5">[Terbilang(frxDBDataset."No")]</text></band>
    </page></report>)");
    ASSERT_FALSE(report.run([](ReportPage&) { return true; }));
    ReportLayout layout(report.reportTemplate(), report.datasets(), report.environment());
    // No page has been asked for at this point, so the error can come from indexing only.
    EXPECT_FALSE(layout.index());
    EXPECT_EQ(layout.errorString(), QStringLiteral("Jumlah terlalu besar."));
}

namespace {

// Hands the rows of a master and its detail to data sets of their own a part at a time, as a
// database reader does: each part the next rows of each, until all are in.
class PartRows : public ReportRowReader {
public:
    PartRows(const ReportDataset& master, const QList<QVariantList>& masterRows, const ReportDataset& detail,
             const QList<QVariantList>& detailRows, int part)
        : part_(part)
    {
        // The lists hold all the rows to come, while the data sets start with the fields alone and
        // grow as parts are read.
        sets_.push_back({emptyLike(master), masterRows});
        sets_.push_back({emptyLike(detail), detailRows});
    }
    ReportMemoryDataset& set(int i) { return *sets_[size_t(i)].data; }
    bool readPart() override
    {
        // Counts the calls, so that a test can tell whether reading went on after a cancel.
        ++parts;
        // The row count of a set is also the index of its next row, so no separate position is
        // kept. With parts of 3, the third call brings invoices 7 to 9 but just three of the four
        // lines of invoice 4: the detail lags behind the master, and an invoice's lines are split
        // between parts.
        for (auto& s : sets_)
            for (int k = 0; k < part_ && s.data->rowCount() < s.rows.size(); ++k) s.data->appendRow(s.rows[s.data->rowCount()]);
        return true;
    }
    bool complete(const ReportDataset* d) const override
    {
        for (const auto& s : sets_)
            if (s.data.get() == d) return s.data->rowCount() == s.rows.size();
        // A data set that does not belong to this reader has nothing left to come, so it counts as
        // complete.
        return true;
    }
    double share() const override
    {
        double read = 0, total = 0;
        for (const auto& s : sets_) {
            read += s.data->rowCount();
            total += s.rows.size();
        }
        // The share is taken over the rows of both sets: after one part of 3 it is 6 of 902. With
        // no rows at all it is 1, which avoids dividing by zero.
        return total > 0 ? read / total : 1;
    }
    QString errorString() const override { return QString(); }
    bool allRead() const
    {
        // Needs both sets complete. With parts of 3 the master is done after 101 calls and the
        // detail after 201.
        for (const auto& s : sets_)
            if (!complete(s.data.get())) return false;
        return true;
    }
    int parts = 0;

private:
    static std::unique_ptr<ReportMemoryDataset> emptyLike(const ReportDataset& d)
    {
        auto out = std::make_unique<ReportMemoryDataset>();
        for (int f = 0; f < d.fieldCount(); ++f) out->addField(d.fieldName(f), d.fieldType(f));
        return out;
    }
    struct Set {
        std::unique_ptr<ReportMemoryDataset> data;
        QList<QVariantList> rows;
    };
    std::vector<Set> sets_;
    int part_;
};

// The report on the reader's data sets, its first part read as a report window reads it
// before the preview opens.
struct ReadWhileShown {
    // Declared before the report, so the data sets it points at are built first and destroyed
    // last. The whole struct must outlive a preview made on it.
    PartRows rows;
    Report report;
    ReadWhileShown(const ReportDataset& master, const QList<QVariantList>& masterRows, const ReportDataset& detail,
                   const QList<QVariantList>& detailRows, const QString& xml, int part)
        : rows(master, masterRows, detail, detailRows, part)
    {
        // Leaves the first rows in the data sets before the report is tied to them; the remaining
        // parts are left for the preview to read.
        rows.readPart();
        report.setDataset("frxDBDatasetMaster", &rows.set(0));
        report.setDataset("frxDBDatasetDetail", &rows.set(1));
        loadXml(report, xml);
    }
};

// Runs the preview's event loop until it has read and laid out all it will.
void waitLoaded(ReportPreview& preview)
{
    // Without this check, a preview that had already finished would send no further signal and the
    // loop would never end.
    if (!preview.loading()) return;
    QEventLoop loop;
    QObject::connect(&preview, &ReportPreview::loaded, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// The first page is on screen while rows are still to be read; once all are read, the page
// count and every page are those of the whole read, whatever the size of the parts (a few
// rows, parts that split an invoice's lines).
TEST_F(InvoiceRegister, PreviewShowsTheFirstPageWhileTheRowsAreRead)
{
    const std::vector<ReportPage> whole = wholeLayout();
    for (int part : {3, 17}) {
        SCOPED_TRACE(part);
        ReadWhileShown run(*master, masterRows, *detail, detailRows, xml, part);
        // If the first part held all the rows, the test would prove nothing about showing pages
        // early.
        ASSERT_FALSE(run.rows.allRead());
        ReportPreview preview(run.report, &run.rows);
        int firstShown = -1;
        bool readAtFirst = true;
        QObject::connect(&preview, &ReportPreview::pageShown, &preview, [&](int index) {
            // Later pages may be shown too; just the first signal counts here.
            if (firstShown >= 0) return;
            firstShown = index;
            readAtFirst = run.rows.allRead();
            EXPECT_TRUE(preview.loading());
            // Compares the number of items and not their texts, since the header's page total
            // cannot be known while rows are missing.
            EXPECT_EQ(preview.page(0).items.size(), whole[0].items.size());
        });
        preview.show();
        waitLoaded(preview);
        EXPECT_EQ(firstShown, 0);
        EXPECT_FALSE(readAtFirst) << "page 1 is shown before the last row is read";
        ASSERT_FALSE(preview.loading());
        ASSERT_FALSE(preview.cancelled());
        ASSERT_EQ(preview.pageCount(), int(whole.size()));
        EXPECT_EQ(preview.findChild<QLabel*>("LabelPage")->text(), QStringLiteral("Halaman 1 dari %1").arg(whole.size()));
        // The run has a report and template objects of its own, so items are matched by name.
        for (int i = 0; i < preview.pageCount(); ++i) expectSamePage(preview.page(i), whole[size_t(i)], false);
    }
}

// Lines that do not come in their invoices' order: the pages shown early may miss lines, but
// once all is read the preview has laid the report out again, as the whole read gives it.
TEST_F(InvoiceRegister, DetailOutOfItsMasterOrderIsLaidOutAgain)
{
    QList<QVariantList> reversed = detailRows;
    // Puts the lines of the last invoices first. With parts of 10, the first part holds invoices 1
    // to 10 but lines of invoices 297 to 301, and the line of invoice 1 comes as the very last
    // row.
    std::reverse(reversed.begin(), reversed.end());
    std::swap(detailRows, reversed);
    auto shuffled = dataset({"IdTJual:i", "NmBrg:s", "Qty:i", "Jml:m"}, detailRows);
    report.setDataset("frxDBDatasetDetail", shuffled.get());
    // The reference is made after the swap, with the lines in the same reversed order that the
    // reader will hand out.
    const std::vector<ReportPage> whole = wholeLayout();
    ReadWhileShown run(*master, masterRows, *detail, detailRows, xml, 10);
    ReportPreview preview(run.report, &run.rows);
    preview.show();
    waitLoaded(preview);
    ASSERT_EQ(preview.pageCount(), int(whole.size()));
    for (int i = 0; i < preview.pageCount(); ++i) expectSamePage(preview.page(i), whole[size_t(i)], false);
}

// "Batal" stops the reading: the pages finished stay to be looked at, the rest is not read,
// and nothing is printed or saved of a report cut short.
TEST_F(InvoiceRegister, CancelStopsReadingAndKeepsThePagesDone)
{
    const std::vector<ReportPage> whole = wholeLayout();
    ReadWhileShown run(*master, masterRows, *detail, detailRows, xml, 3);
    ReportPreview preview(run.report, &run.rows);
    int asked = 0;
    // Stands in for the file dialog and counts its calls; the count must still be 0 at the end.
    preview.askSaveFile = [&](const QString&, const QString&, const QString&) {
        ++asked;
        return QStringLiteral("/nonexistent/never.pdf");
    };
    QStringList errors;
    preview.showError = [&](const QString& m) { errors << m; };
    QObject::connect(&preview, &ReportPreview::pageShown, &preview, [&](int) {
        // Cancels from inside the signal, so the click falls while rows are still unread.
        preview.findChild<QPushButton*>("ButtonCancel")->click();
    });
    preview.show();
    waitLoaded(preview);
    EXPECT_TRUE(preview.cancelled());
    EXPECT_FALSE(run.rows.allRead());
    // Noted before the paging and export attempts below, so that the check near the end shows that
    // none of them started the reading again.
    const int partsAtCancel = run.rows.parts;
    ASSERT_GE(preview.pageCount(), 1);
    // Fewer pages than the whole report proves that the cancel took effect in time.
    ASSERT_LT(preview.pageCount(), int(whole.size()));
    EXPECT_EQ(preview.findChild<QLabel*>("LabelPage")->text(),
              QStringLiteral("Halaman 1 dari %1 (belum lengkap)").arg(preview.pageCount()));
    // The pages done are the whole read's, but for the page count they could not know.
    for (int i = 0; i < preview.pageCount(); ++i) {
        const ReportPage got = preview.page(i), want = whole[size_t(i)];
        ASSERT_EQ(got.items.size(), want.items.size());
        for (size_t k = 0; k < want.items.size(); ++k) {
            EXPECT_EQ(got.items[k].rect, want.items[k].rect);
            // In the first page definition the page total stands in the page header alone, so the
            // other bands must already have their final texts.
            if (want.items[k].bandKind != ReportBandKind::PageHeader)
                EXPECT_EQ(got.items[k].text, want.items[k].text);
        }
    }
    // Asking for a page beyond those done gives an empty page.
    EXPECT_TRUE(preview.page(preview.pageCount()).items.empty());
    // An index past the end moves to the last finished page.
    preview.showPage(preview.pageCount() + 3);
    EXPECT_EQ(preview.currentPage(), preview.pageCount() - 1);
    for (const char* name : {"ButtonPrint", "ButtonSavePdf", "ButtonSaveExcel"})
        EXPECT_FALSE(preview.findChild<QPushButton*>(name)->isEnabled()) << name;
    QTemporaryDir dir;
    // Calls the export directly, past the disabled buttons: it must refuse by itself, write no
    // file and, as checked below, show no error.
    EXPECT_FALSE(preview.exportPdf(dir.filePath("sebagian.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sebagian.pdf")));
    EXPECT_EQ(run.rows.parts, partsAtCancel);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
}

// Saving asked for while the rows are read waits for the whole report: the file holds every
// page, and is written only once all is laid out.
TEST_F(InvoiceRegister, SaveWaitsForTheWholeReport)
{
    const std::vector<ReportPage> whole = wholeLayout();
    ReadWhileShown run(*master, masterRows, *detail, detailRows, xml, 3);
    ReportPreview preview(run.report, &run.rows);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("register.pdf");
    preview.askSaveFile = [&](const QString&, const QString&, const QString&) { return pdf; };
    // The flags start with the opposite of what is expected, so the test also fails if the handler
    // never runs.
    bool clicked = false, existedAtClick = true, loadingAtClick = false;
    QObject::connect(&preview, &ReportPreview::pageShown, &preview, [&](int) {
        // The signal can come again for later pages, but saving is to be asked for once.
        if (clicked) return;
        clicked = true;
        loadingAtClick = preview.loading();
        preview.findChild<QPushButton*>("ButtonSavePdf")->click();
        existedAtClick = QFile::exists(pdf);
    });
    bool loadingAtExport = true;
    int pagesAtExport = 0;
    QObject::connect(&preview, &ReportPreview::reportExported, &preview, [&](const QString&) {
        // Records the state at the moment of export, because by the end of the test loading is
        // over in any case.
        loadingAtExport = preview.loading();
        pagesAtExport = preview.pageCount();
    });
    preview.show();
    waitLoaded(preview);
    EXPECT_TRUE(loadingAtClick);
    EXPECT_FALSE(existedAtClick);
    EXPECT_TRUE(preview.exported());
    EXPECT_FALSE(loadingAtExport);
    EXPECT_EQ(pagesAtExport, int(whole.size()));
    QProcess info;
    // Needs the pdfinfo program on the path. It counts the pages from the file itself and not from
    // the preview's own figures.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // The line break in the pattern keeps a count of 20 from matching 200.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(whole.size()))));
}

// An export stopped halfway leaves no file behind.
TEST_F(InvoiceRegister, CancelledExportLeavesNoFile)
{
    const std::vector<ReportPage> whole = wholeLayout();
    QTemporaryDir dir;
    QString error;
    const QString pdf = dir.filePath("batal.pdf");
    // A complete export first puts a file at this path, so the cancelled one below must also leave
    // nothing of the earlier file.
    ASSERT_TRUE(ReportPdfExport::writePages(whole, pdf, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // This overload fetches pages by index and asks the callback whether to go on; the answer
    // turns to false when the count reaches 3.
    EXPECT_FALSE(ReportPdfExport::writePages(int(whole.size()), [&](int i) { return whole[size_t(i)]; }, pdf, &error,
                                             [](int done) { return done < 3; }));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(error, QStringLiteral("Penyimpanan PDF dibatalkan."));
    const QString xlsx = dir.filePath("batal.xlsx");
    // The Excel export starts from the report and not from finished pages, so cancelling is
    // checked for it separately.
    EXPECT_FALSE(ReportXlsxExport::write(report, xlsx, &error, [](int page) { return page < 3; }));
    EXPECT_FALSE(QFile::exists(xlsx));
    EXPECT_EQ(error, QStringLiteral("Penyimpanan Excel dibatalkan."));
}
