// The report engine on a large journal listing: N journals with three lines each, grouped by
// month, laid out, written as PDF and as xlsx, and previewed. The data sets make their rows on
// demand, so the peak memory shows what the engine, its writers and the preview hold, which
// must not grow with N beyond the preview's packed pages.
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportValue.h"
#include "platform/report/ReportXlsxExport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

constexpr int LinesPerJournal = 3;

class JournalMaster : public ReportDataset {
public:
    explicit JournalMaster(int n) : m_n(n) {}
    int fieldCount() const override { return 5; }
    QString fieldName(int f) const override
    {
        static const char* names[] = {"IdTJurnal", "Bukti", "TglTJurnal", "Keterangan", "Total"};
        return QLatin1String(names[f]);
    }
    QMetaType fieldType(int f) const override
    {
        return QMetaType(f == 0 ? QMetaType::LongLong : f == 2 ? QMetaType::QDate : f == 4 ? QMetaType::Double : QMetaType::QString);
    }
    int rowCount() const override { return m_n; }
    QVariant value(int row, int f) const override
    {
        switch (f) {
        case 0: return qlonglong(row + 1);
        case 1: return QStringLiteral("GTJ/%1").arg(row + 1, 6, 10, QLatin1Char('0'));
        case 2: return QDate(2019, 1, 1).addDays(row / 40);
        case 3: return QStringLiteral("Jurnal penyesuaian nomor %1").arg(row + 1);
        default: return QVariant::fromValue(ReportDecimal{qint64(row % 977 + 1) * 12345600});
        }
    }

private:
    int m_n;
};

class JournalLines : public ReportDataset {
public:
    explicit JournalLines(int masters) : m_n(masters * LinesPerJournal) {}
    int fieldCount() const override { return 4; }
    QString fieldName(int f) const override
    {
        static const char* names[] = {"IdTJurnal", "KdMPrk", "NmMPrk", "Jml"};
        return QLatin1String(names[f]);
    }
    QMetaType fieldType(int f) const override
    {
        return QMetaType(f == 0 ? QMetaType::LongLong : f == 3 ? QMetaType::Double : QMetaType::QString);
    }
    int rowCount() const override { return m_n; }
    QVariant value(int row, int f) const override
    {
        switch (f) {
        case 0: return qlonglong(row / LinesPerJournal + 1);
        case 1: return QStringLiteral("1-%1").arg(100 + row % 37);
        case 2: return QStringLiteral("Perkiraan %1").arg(row % 37);
        default: return QVariant::fromValue(ReportDecimal{qint64(row % 977 + 1) * 4115200});
        }
    }
    bool rowsWithKey(int f, const QVariant& key, std::vector<int>& rows) const override
    {
        if (f != 0) return false;
        const int first = int(key.toLongLong() - 1) * LinesPerJournal;
        rows.clear();
        for (int i = 0; i < LinesPerJournal && first + i < m_n; ++i) rows.push_back(first + i);
        return true;
    }

private:
    int m_n;
};

const char* Template = R"(<report><page paper="A4">
  <band type="reportTitle" height="12"><text width="190" height="8" size="14" bold="true" align="center">Daftar Jurnal</text></band>
  <band type="pageHeader" height="8" notOnFirstPage="true"><text width="190" height="6">Daftar Jurnal (lanjutan)</text></band>
  <band type="columnHeader" height="6" >
    <text width="30" height="6" bold="true" frame="bottom">No. Bukti</text><text left="30" width="25" height="6" bold="true" frame="bottom">Tanggal</text>
    <text left="55" width="95" height="6" bold="true" frame="bottom">Keterangan</text><text left="150" width="40" height="6" bold="true" align="right" frame="bottom">Jumlah</text></band>
  <band type="groupHeader" height="6" condition='FormatDateTime(&apos;yyyymm&apos;, frxDBDatasetMaster."TglTJurnal")'>
    <text width="100" height="6" bold="true">[FormatDateTime('MMMM yyyy', frxDBDatasetMaster."TglTJurnal")]</text></band>
  <band type="masterData" name="MasterData1" dataset="frxDBDatasetMaster" height="5">
    <text width="30" height="5">[frxDBDatasetMaster."Bukti"]</text>
    <text left="30" width="25" height="5" format="dd/mm/yyyy">[frxDBDatasetMaster."TglTJurnal"]</text>
    <text left="55" width="95" height="5">[frxDBDatasetMaster."Keterangan"]</text>
    <text left="150" width="40" height="5" align="right" format="#,##0.00">[frxDBDatasetMaster."Total"]</text></band>
  <band type="detailData" name="DetailData1" dataset="frxDBDatasetDetail" masterField="IdTJurnal" detailField="IdTJurnal" height="4.5">
    <text left="5" width="25" height="4.5" size="8">[frxDBDatasetDetail."KdMPrk"]</text>
    <text left="30" width="80" height="4.5" size="8">[frxDBDatasetDetail."NmMPrk"]</text>
    <text left="150" width="40" height="4.5" size="8" align="right" format="#,##0.00;(#,##0.00);-">[frxDBDatasetDetail."Jml"]</text></band>
  <band type="groupFooter" height="6">
    <text left="55" width="95" height="6" bold="true">Total bulan ini</text>
    <text left="150" width="40" height="6" bold="true" align="right" format="#,##0.00">[SUM(frxDBDatasetMaster."Total", MasterData1)]</text></band>
  <band type="summary" height="8"><text left="55" width="95" height="6" bold="true">Total</text>
    <text left="150" width="40" height="6" bold="true" align="right" format="#,##0.00">[SUM(frxDBDatasetMaster."Total", MasterData1)]</text></band>
  <band type="pageFooter" height="6"><text width="190" height="6" align="right">Halaman [Page#] dari [TotalPages#]</text></band>
</page></report>)";

long statusKb(const char* key)
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// Peak resident memory since the reset, in MB; the reset needs Linux's clear_refs.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMb() { return statusKb("VmHWM:") / 1024.0; }

enum class Output { Layout, Pdf, Xlsx, Preview };

void runReport(benchmark::State& state, Output output)
{
    const int n = int(state.range(0));
    JournalMaster master(n);
    JournalLines lines(n);
    Report report;
    report.setDataset("frxDBDatasetMaster", &master);
    report.setDataset("frxDBDatasetDetail", &lines);
    if (!report.loadFromXml(QString::fromUtf8(Template))) {
        state.SkipWithError(report.errorString().toStdString().c_str());
        return;
    }
    QTemporaryDir dir;
    int pages = 0;
    resetPeak();
    const double before = statusKb("VmRSS:") / 1024.0;
    for (auto _ : state) {
        bool ok = false;
        QString error;
        if (output == Output::Layout) {
            pages = 0;
            ok = report.run([&pages](ReportPage& p) { ++pages; benchmark::DoNotOptimize(p.items.data()); return true; });
            error = report.errorString();
        } else if (output == Output::Preview) {
            // The preview as a user opens it: the first page, then the last.
            ReportPreview preview(report);
            preview.show();
            preview.showPage(preview.pageCount() - 1);
            ok = preview.ready() && preview.pageCount() > 0;
            pages = preview.pageCount();
            error = preview.errorString();
        } else if (output == Output::Pdf) {
            ok = ReportPdfExport::write(report, dir.filePath("bench.pdf"), &error);
        } else {
            ok = ReportXlsxExport::write(report, dir.filePath("bench.xlsx"), &error);
        }
        if (!ok) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMb();
    state.counters["peak_over_start_MB"] = peakMb() - before;
    if (output == Output::Layout || output == Output::Preview) state.counters["pages"] = pages;
}

void BM_ReportLayout(benchmark::State& s) { runReport(s, Output::Layout); }
void BM_ReportPdf(benchmark::State& s) { runReport(s, Output::Pdf); }
void BM_ReportXlsx(benchmark::State& s) { runReport(s, Output::Xlsx); }
void BM_ReportPreview(benchmark::State& s) { runReport(s, Output::Preview); }

}  // namespace

BENCHMARK(BM_ReportLayout)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPdf)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportXlsx)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPreview)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
