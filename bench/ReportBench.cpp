// The report engine on a large journal listing: N journals with three lines each, grouped by
// month, laid out, written as PDF and as xlsx, and previewed. The data sets make their rows on
// demand, so the peak memory shows what the engine, its writers and the preview hold, which
// must not grow with N beyond the preview's packed pages.
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportPageStore.h"
#include "platform/report/ReportPdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportValue.h"
#include "platform/report/ReportXlsxExport.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Ties value() and rowsWithKey() of JournalLines together: both work out which lines belong to a
// journal from this number.
constexpr int LinesPerJournal = 3;

// Stores nothing but the row count and computes a value whenever it is asked for, so its own
// memory stays the same for any n. Column numbers run from 0 to 4 and are not checked.
class JournalMaster : public ReportDataset {
public:
    explicit JournalMaster(int n) : m_n(n) {}
    int fieldCount() const override { return 5; }
    QString fieldName(int f) const override
    {
        // The order here fixes the column numbers that fieldType() and value() switch on; a change
        // must be made in all three.
        static const char* names[] = {"IdTJurnal", "Bukti", "TglTJurnal", "Keterangan", "Total"};
        return QLatin1String(names[f]);
    }
    QMetaType fieldType(int f) const override
    {
        // Total is declared as Double although value() hands it out as a ReportDecimal; the lines
        // do the same with Jml.
        return QMetaType(f == 0 ? QMetaType::LongLong : f == 2 ? QMetaType::QDate : f == 4 ? QMetaType::Double : QMetaType::QString);
    }
    int rowCount() const override { return m_n; }
    QVariant value(int row, int f) const override
    {
        // Row 0 is journal 1, "GTJ/000001", on 2019-01-01, and row 40 is the first of the next
        // day. Dates never go back as rows go up, which keeps the rows of a month together for the
        // template's group. The amount is widened to qint64 before the multiplication, since 977 *
        // 12345600 does not fit in 32 bits.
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

// The detail side of the listing, computed on demand like the master. The lines of a journal are
// neighbours, so they can be found from its id by arithmetic instead of a search.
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
        // Rows 0 to 2 belong to journal 1 and rows 3 to 5 to journal 2. Account code and name use
        // the same remainder of 37, so a code keeps one name: row 38 gives "1-101" and "Perkiraan
        // 1".
        switch (f) {
        case 0: return qlonglong(row / LinesPerJournal + 1);
        case 1: return QStringLiteral("1-%1").arg(100 + row % 37);
        case 2: return QStringLiteral("Perkiraan %1").arg(row % 37);
        default: return QVariant::fromValue(ReportDecimal{qint64(row % 977 + 1) * 4115200});
        }
    }
    // Gives the rows of one journal without walking through the data: key 2 yields rows 3, 4 and
    // 5. Keys are expected from 1 up, as IdTJurnal counts them.
    bool rowsWithKey(int f, const QVariant& key, std::vector<int>& rows) const override
    {
        // Just IdTJurnal can be looked up this way; for another column the result is false and
        // rows stays as it was.
        if (f != 0) return false;
        const int first = int(key.toLongLong() - 1) * LinesPerJournal;
        rows.clear();
        // The bound on m_n means that a key past the last journal yields an empty list, still with
        // true.
        for (int i = 0; i < LinesPerJournal && first + i < m_n; ++i) rows.push_back(first + i);
        return true;
    }

private:
    int m_n;
};

// The dataset names must match those given to setDataset() in runReport(), and the quoted field
// names those from fieldName(). The group breaks when the yyyymm text of the date changes, so it
// relies on the master rows being in date order. Master and detail are linked by IdTJurnal, the
// column rowsWithKey() can answer for. The four columns, 30 + 25 + 95 + 40, fill the width of 190.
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

// Reads one figure in kB from Linux's process status. The key includes its colon and must stand at
// the start of the line; stol() then skips the blanks and stops before "kB". Without the file or
// the line the result is 0, so the memory counters show 0 rather than failing.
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
// VmHWM is the high-water mark of resident memory, so it still shows memory that has been freed
// since.
double peakMb() { return statusKb("VmHWM:") / 1024.0; }

enum class Output { Layout, Pdf, Xlsx, Preview };

// Shared body of the four journal benchmarks: loads the template over n journals, produces the
// chosen output in the timed loop and reports speed and memory. A failure in loading or output
// ends the benchmark with the error text and no counters.
void runReport(benchmark::State& state, Output output)
{
    const int n = int(state.range(0));
    // Declared before the report, which is given their addresses: locals are destroyed in reverse
    // order, so the data sets outlive it.
    JournalMaster master(n);
    JournalLines lines(n);
    Report report;
    report.setDataset("frxDBDatasetMaster", &master);
    report.setDataset("frxDBDatasetDetail", &lines);
    if (!report.loadFromXml(QString::fromUtf8(Template))) {
        state.SkipWithError(report.errorString().toStdString().c_str());
        return;
    }
    // Takes the written files with it when the function ends, also on the early returns.
    QTemporaryDir dir;
    int pages = 0;
    // Reset after the template is loaded, so that a higher peak from loading or from an earlier
    // benchmark does not hide the one measured here.
    resetPeak();
    // Resident memory at the start, subtracted from the peak below to leave what the output itself
    // added.
    const double before = statusKb("VmRSS:") / 1024.0;
    for (auto _ : state) {
        bool ok = false;
        // Declared outside the branches because the preview is gone at the end of its own, and its
        // message must be copied out before that.
        QString error;
        if (output == Output::Layout) {
            pages = 0;
            // Counts the pages and lets them go, so this measures layout without a writer.
            // DoNotOptimize keeps the compiler from treating the page's items as unused.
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
    // kIsRate divides by the elapsed time: 20000 journals in 2 seconds show as 10000. The count is
    // of journals, not of their lines.
    state.counters["rows_per_s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMb();
    state.counters["peak_over_start_MB"] = peakMb() - before;
    // The two writers report no page count here, so for them pages would be a misleading 0.
    if (output == Output::Layout || output == Output::Preview) state.counters["pages"] = pages;
}

// One function per output, so that each can be registered with its own sizes and picked by name.
void BM_ReportLayout(benchmark::State& s) { runReport(s, Output::Layout); }
void BM_ReportPdf(benchmark::State& s) { runReport(s, Output::Pdf); }
void BM_ReportXlsx(benchmark::State& s) { runReport(s, Output::Xlsx); }
void BM_ReportPreview(benchmark::State& s) { runReport(s, Output::Preview); }


// The daily sales register's own template previewed over a year's worth of rows made in
// memory (66,700 invoices, 500,000 lines, grouped by day): the preview as it lays pages out on
// demand, and every page laid out into the packed page store first, as the preview did
// before. Reported: the peak resident memory over the data's own, and the time to the first
// and to the last page. Run each alone (--benchmark_filter) for a peak of its own.
constexpr int Invoices = 66700;

// The amount is in ten-thousandths, so callers multiply whole money by 10000.
QVariant registerMoney(qint64 units) { return QVariant::fromValue(ReportDecimal{units}); }

// A DECIMAL(19,4) value as a report reads it from its text.
QVariant decimalRead(qint64 units)
{
    // Pads the fraction to four digits: 50005 units become "5.0005", where an unpadded remainder
    // would read "5.5". Units must be zero or more, since a negative remainder would put its sign
    // after the point.
    return ReportValue::fromDecimalText(QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0')));
}

// What the data sets hold, in MB; the largest columns go to the error stream.
double heldMb(const QList<const ReportMemoryDataset*>& sets)
{
    size_t all = 0;
    QList<QPair<size_t, QString>> columns;
    for (const ReportMemoryDataset* d : sets) {
        for (int f = 0; f < d->fieldCount(); ++f) {
            all += d->columnBytes(f);
            columns.append({d->columnBytes(f), d->fieldName(f)});
        }
    }
    // Largest first, so the eight columns printed are the ones that weigh most; the total covers
    // them all.
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int k = 0; k < std::min<qsizetype>(8, columns.size()); ++k)
        fprintf(stderr, "  %-20s %8.2f MB\n", qPrintable(columns[k].second), double(columns[k].first) / 1048576.0);
    return double(all) / 1048576.0;
}

// Every value follows from the row's number.
void fill(ReportMemoryDataset& master, ReportMemoryDataset& lines, ReportMemoryDataset& setting)
{
    // The order must match the values passed to master.appendRow() at the end of the loop, as a
    // row carries no names. The same goes for lineFields and lines.appendRow().
    const char* masterFields[] = {"IdTJual", "BuktiTJual", "TglTJual", "KdMCust", "NmMCust", "KdMSales", "NmMSales",
                                  "CaraBayarStr", "KdMCurrency", "Netto", "BuktiTSJ", "BuktiTSO", "Keterangan"};
    for (const char* f : masterFields) {
        const QString name = QLatin1String(f);
        master.addField(name, QMetaType(name == QLatin1String("IdTJual") ? QMetaType::LongLong
                                        : name == QLatin1String("TglTJual") ? QMetaType::QDate
                                        : name == QLatin1String("Netto") ? QMetaType::Double : QMetaType::QString));
    }
    // The register's line statement: the lines, their invoice, names of the parties and the item.
    const char* lineFields[] = {"IdTJualD", "IdTJual", "IdTSJD", "IdTSOD", "IdTPenawaranD", "IdMBrg", "Qty", "HrgStn",
                                "DiscP", "DiscV", "SubTotal", "HPP", "HPPTotal", "BuktiTJual", "TglTJual", "Void",
                                "KdMSales", "NmMSales", "KdMSalesManager", "NmMSalesManager", "KdMCust", "NmMCust",
                                "KdMBrg", "NmMBrg", "TipeBrg", "MinStock", "MaxStock", "HasStock", "KdMStn", "NmMStn"};
    for (const char* f : lineFields) {
        const QString name = QLatin1String(f);
        const bool amount = QStringList{"HrgStn", "DiscP", "DiscV", "SubTotal", "HPP", "HPPTotal"}.contains(name);
        // The order of these tests matters: HasStock must be caught as Char before the test for
        // names ending in "Stock", which is meant for MinStock and MaxStock. TglTJual is a
        // QDateTime here but a QDate in the master.
        lines.addField(name, QMetaType(amount ? QMetaType::Double
                                       : name == QLatin1String("TglTJual") ? QMetaType::QDateTime
                                       : name == QLatin1String("Void") || name == QLatin1String("HasStock") ? QMetaType::Char
                                       : name.startsWith(QLatin1String("Id")) || name == QLatin1String("Qty") || name.endsWith(QLatin1String("Stock"))
                                           ? QMetaType::LongLong : QMetaType::QString));
    }
    setting.addField(QStringLiteral("SettingGroup"), QMetaType(QMetaType::QString));
    setting.appendRow({QStringLiteral("Tgl")});
    // Runs on across invoices, so line ids are unique. It is raised in the first value of a row
    // and read again in the third, which works because a braced list is evaluated from left to
    // right.
    qint64 lineNo = 0;
    for (int i = 1; i <= Invoices; ++i) {
        const int cust = 1 + i * 7919 % 5000;
        // Five to ten lines, 7.5 on average, which brings 66,700 invoices to about 500,000 lines.
        const int n = 5 + i % 6;
        qint64 netto = 0;
        for (int l = 0; l < n; ++l) {
            const int item = 1 + (i * 13 + l * 101) % 2000;
            const qint64 qty = 1 + (i + l) % 9;
            const qint64 price = 10000 * (1 + item % 97);
            // Summed from the same product as the line's SubTotal, so an invoice's Netto equals
            // the sum of its lines. The first line of invoice 1 has item 14, quantity 2 and price
            // 150000, and adds 300000.
            netto += qty * price;
            // As the server's rows read: DECIMAL as text, whole amounts becoming integers; TINYINT as int.
            const qint64 hpp = price * 7000 + item * 37 % 10000;
            // Dividing by Invoices + 1 keeps the last invoice inside the year: 66700 * 365 / 66701
            // is 364 in whole numbers, 2023-12-31. The master row repeats the expression, and the
            // two must stay alike.
            const QDate day = QDate(2023, 1, 1).addDays(i * 365 / (Invoices + 1));
            lines.appendRow({qlonglong(++lineNo), qlonglong(i), qlonglong(i % 3 ? 0 : lineNo), qlonglong(0), qlonglong(0),
                             qlonglong(item), qty, decimalRead(price * 10000), decimalRead(0), decimalRead(0),
                             decimalRead(qty * price * 10000), decimalRead(hpp), decimalRead(qty * hpp),
                             QStringLiteral("2023/QAV-INV/%1").arg(i, 6, 10, QLatin1Char('0')), QDateTime(day, QTime(0, 0)), 0,
                             QString(""), QString(""), QString(""), QString(""), QStringLiteral("C%1").arg(cust, 5, 10, QLatin1Char('0')),
                             QStringLiteral("Customer %1").arg(cust), QStringLiteral("B%1").arg(item, 5, 10, QLatin1Char('0')),
                             QStringLiteral("Barang %1").arg(item), QStringLiteral("Barang"), qlonglong(0), qlonglong(0), 1,
                             QStringLiteral("PCS"), QStringLiteral("Pieces")});
        }
        // Appended after the lines because netto is complete only then. Every third invoice has a
        // BuktiTSJ, every fourth a BuktiTSO and every eleventh a Keterangan; the rest leave them
        // as null strings.
        master.appendRow({qlonglong(i), QStringLiteral("2023/QAV-INV/%1").arg(i, 6, 10, QLatin1Char('0')),
                          QDate(2023, 1, 1).addDays(i * 365 / (Invoices + 1)), QStringLiteral("C%1").arg(cust, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Customer %1").arg(cust), QString(), QString(), QStringLiteral("Kredit"),
                          QStringLiteral("IDR"), registerMoney(netto * 10000),
                          i % 3 ? QString() : QStringLiteral("SJ/23/%1").arg(i), i % 4 ? QString() : QStringLiteral("SO/23/%1").arg(i),
                          i % 11 ? QString() : QStringLiteral("Dikirim lewat ekspedisi %1").arg(i % 7)});
    }
}

// Previews the register template in one of two ways, by packed, over the same data, so that the
// two sets of counters can be compared.
void registerPreview(benchmark::State& state, bool packed)
{
    // Static, so the rows are made once and shared when both benchmarks run in one process; a row
    // count of 0 means they are still to be filled.
    static ReportMemoryDataset master, lines, setting;
    if (master.rowCount() == 0) fill(master, lines, setting);
    Report report;
    if (!report.load(QStringLiteral(OMBRIT_SOURCE_DIR "/templates/report/qoARLTJualHrn.fr3"))) {
        state.SkipWithError(report.errorString().toStdString().c_str());
        return;
    }
    report.setDataset(QStringLiteral("frxDBDataset"), &master);
    report.setDataset(QStringLiteral("frxDBDatasetD1"), &lines);
    report.setDataset(QStringLiteral("frxDBDatasetSetting"), &setting);
    // Taken once the rows and the template are in memory and before any page is laid out, so the
    // difference to the peak is the cost of previewing.
    const double dataMb = statusKb("VmRSS:") / 1024.0;
    const double heldByColumnsMb = heldMb({&master, &lines, &setting});
    double firstMs = 0, lastMs = 0, packedMb = 0;
    int pages = 0;
    for (auto _ : state) {
        // Inside the loop, so with more than one iteration the peak would be that of the last,
        // like the times and page counts.
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        if (packed) {
            ReportPageStore store;
            // The clock is already running, so building the whole store counts towards the first
            // page as well as the last.
            if (!store.build(report)) {
                state.SkipWithError(report.errorString().toStdString().c_str());
                return;
            }
            ReportPage page = store.page(0);
            firstMs = double(clock.nsecsElapsed()) / 1e6;
            page = store.page(store.count() - 1);
            lastMs = double(clock.nsecsElapsed()) / 1e6;
            pages = store.count();
            // Read while the store still exists; it is destroyed at the end of this branch.
            packedMb = double(store.bytes()) / 1048576.0;
        } else {
            ReportPreview p(report);
            if (!p.ready()) {
                state.SkipWithError(p.errorString().toStdString().c_str());
                return;
            }
            firstMs = double(clock.nsecsElapsed()) / 1e6;
            // Goes straight to the last page, so last_page_ms, counted from the same start,
            // includes whatever the preview must do to get there.
            p.showPage(p.pageCount() - 1);
            lastMs = double(clock.nsecsElapsed()) / 1e6;
            pages = p.pageCount();
        }
    }
    state.counters["pages"] = pages;
    state.counters["data_MB"] = dataMb;
    state.counters["columns_MB"] = heldByColumnsMb;
    // The preview or store is gone by now, but the high-water mark keeps its peak until the next
    // reset.
    state.counters["peak_MB"] = peakMb();
    state.counters["peak_over_data_MB"] = peakMb() - dataMb;
    state.counters["first_page_ms"] = firstMs;
    state.counters["last_page_ms"] = lastMs;
    if (packed) state.counters["packed_MB"] = packedMb;
}

void BM_RegisterPreview(benchmark::State& state) { registerPreview(state, false); }
void BM_RegisterPreviewPacked(benchmark::State& state) { registerPreview(state, true); }

}  // namespace

// The argument is the number of journals. Running two sizes shows whether the peak grows with the
// data, and a single iteration keeps the figures to one pass.
BENCHMARK(BM_ReportLayout)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPdf)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportXlsx)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPreview)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Takes no argument, as the size is fixed by Invoices.
BENCHMARK(BM_RegisterPreview)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RegisterPreviewPacked)->Unit(benchmark::kMillisecond)->Iterations(1);
