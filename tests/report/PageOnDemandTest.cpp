#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "tests/report/ReportTestSupport.h"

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
        master = dataset({"IdTJual:i", "Bukti:s", "Cust:s", "Tgl:d", "Catatan:s", "Netto:m"}, {});
        detail = dataset({"IdTJual:i", "NmBrg:s", "Qty:i", "Jml:m"}, {});
        int id = 0;
        for (int c = 1; c <= 7; ++c)
            for (int k = 0; k < 23 + c * 5; ++k) {
                ++id;
                const QDate day = QDate(2023, 1, 1).addDays(k * 11 + c);
                const QString note = id % 9 == 0 ? QStringLiteral("Catatan panjang %1 ").arg(id).repeated(1 + id % 4)
                                                 : QStringLiteral("-");
                masterRows << QVariantList{id, QStringLiteral("INV/%1").arg(id, 5, 10, QLatin1Char('0')),
                                           QStringLiteral("Customer %1").arg(c), day, note,
                                           money(QByteArray::number(id * 1234.5, 'f', 2).constData())};
                master->appendRow(masterRows.back());
                for (int l = 0; l < id % 5; ++l) {
                    detailRows << QVariantList{id, QStringLiteral("Barang %1").arg(id * 7 + l), 1 + l,
                                               money(QByteArray::number(id * 100 + l, 'f', 0).constData())};
                    detail->appendRow(detailRows.back());
                }
            }
        report.setDataset("frxDBDatasetMaster", master.get());
        report.setDataset("frxDBDatasetDetail", detail.get());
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
        EXPECT_TRUE(report.run([&pages](ReportPage& p) {
            pages.push_back(std::move(p));
            return true;
        })) << report.errorString().toStdString();
        return pages;
    }

    std::unique_ptr<ReportMemoryDataset> master, detail;
    QList<QVariantList> masterRows, detailRows;
    QString xml;
    Report report;
};

// Rows held as given, one variant a value: what the compact data set must read as.
class PlainRows : public ReportDataset {
public:
    PlainRows(const ReportDataset& fieldsOf, QList<QVariantList> rows) : rows_(std::move(rows))
    {
        for (int f = 0; f < fieldsOf.fieldCount(); ++f) fields_.append({fieldsOf.fieldName(f), fieldsOf.fieldType(f)});
    }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override { return fields_[field].first; }
    QMetaType fieldType(int field) const override { return fields_[field].second; }
    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, int field) const override { return rows_.value(row).value(field); }
    using ReportDataset::value;

private:
    QList<std::pair<QString, QMetaType>> fields_;
    QList<QVariantList> rows_;
};

// Pages of another report from the same template text match by the objects' names.
void expectSamePage(const ReportPage& got, const ReportPage& want, bool sameReport = true)
{
    ASSERT_EQ(got.number, want.number);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    ASSERT_EQ(got.items.size(), want.items.size()) << "page " << want.number;
    for (size_t i = 0; i < want.items.size(); ++i) {
        const ReportItem& a = want.items[i];
        const ReportItem& b = got.items[i];
        if (sameReport)
            ASSERT_EQ(b.object, a.object) << "page " << want.number << " item " << i;
        else
            ASSERT_TRUE(a.object && b.object && b.object->name == a.object->name && b.name == a.name)
                << "page " << want.number << " item " << i;
        EXPECT_EQ(b.rect, a.rect) << "page " << want.number << " " << a.text.toStdString();
        EXPECT_EQ(b.text, a.text) << "page " << want.number;
        EXPECT_EQ(b.value, a.value) << "page " << want.number << " " << a.text.toStdString();
        EXPECT_EQ(b.fontSize, a.fontSize);
        EXPECT_EQ(b.overflow, a.overflow);
        EXPECT_EQ(b.bandKind, a.bandKind);
        EXPECT_EQ(b.bandSeq, a.bandSeq);
    }
}

}  // namespace

TEST_F(InvoiceRegister, PageLaidOutAloneIsThePageOfTheWholeLayout)
{
    const std::vector<ReportPage> whole = wholeLayout();
    ASSERT_GT(whole.size(), 12u);
    ReportLayout layout(report.reportTemplate(), report.datasets(), report.environment());
    ASSERT_TRUE(layout.index()) << layout.errorString().toStdString();
    ASSERT_EQ(layout.pageCount(), int(whole.size()));
    const int last = layout.pageCount() - 1;
    // the last page first, then back to the start, then jumping about, then in order
    std::vector<int> order = {last, 0, last - 1, 1, last / 2, last / 3, last};
    for (int i = 0; i <= last; ++i) order.push_back(i);
    for (int i : order) {
        ReportPage page;
        ASSERT_TRUE(layout.layOutPage(i, page)) << i << ' ' << layout.errorString().toStdString();
        expectSamePage(page, whole[size_t(i)]);
    }
    ReportPage none;
    EXPECT_FALSE(layout.layOutPage(last + 1, none));
    EXPECT_FALSE(layout.layOutPage(-1, none));
    // what the pages are checked on: groups and totals that run over page ends
    const auto lastTotal = std::find_if(whole.begin(), whole.end(), [](const ReportPage& p) {
        return !p.texts().filter(QStringLiteral("Total Customer 7")).isEmpty();
    });
    ASSERT_LT(lastTotal + 2, whole.end()) << "the second definition's lines run over pages of their own";
    EXPECT_TRUE((lastTotal + 1)->texts().contains(QStringLiteral("Daftar Barang")));
    EXPECT_TRUE(whole[1].texts().contains(QStringLiteral("Halaman 2 dari %1").arg(whole.size())));
}

TEST_F(InvoiceRegister, PreviewShowsThePagesOfTheWholeLayout)
{
    const std::vector<ReportPage> whole = wholeLayout();
    ReportPreview preview(report);
    ASSERT_TRUE(preview.ready()) << preview.errorString().toStdString();
    ASSERT_EQ(preview.pageCount(), int(whole.size()));
    preview.showPage(preview.pageCount() - 1);
    expectSamePage(preview.page(preview.currentPage()), whole.back());
    for (int i = preview.pageCount(); i-- > 0;) expectSamePage(preview.page(i), whole[size_t(i)]);
}

// The compact data sets lay out the pages the same rows held as given lay out.
TEST_F(InvoiceRegister, CompactRowsGiveThePagesOfTheRowsAsGiven)
{
    const std::vector<ReportPage> compact = wholeLayout();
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
        if (amount.toLongLong() == 390) *error = QStringLiteral("Jumlah terlalu besar.");
        return QStringLiteral("sekian");
    };
    loadXml(report, R"(<report><page paper="HalfPage">
      <band type="masterData" dataset="frxDBDataset" height="5">
        <text width="40" height="5">[Terbilang(frxDBDataset."No")]</text></band>
    </page></report>)");
    ASSERT_FALSE(report.run([](ReportPage&) { return true; }));
    ReportLayout layout(report.reportTemplate(), report.datasets(), report.environment());
    EXPECT_FALSE(layout.index());
    EXPECT_EQ(layout.errorString(), QStringLiteral("Jumlah terlalu besar."));
}
