// The sales register of a year (2023) on the generated receivables, as a user opens it: Show
// (F2) of the daily sales window over the whole year, the preview on its first page, then its
// last. Reported: the peak resident memory of the run and where it stood when the window's
// BeforeShow ran (the first part of the rows read), the time to the first page on screen and
// to the last (every row read and every page laid out). BM_SalesRegisterYearPacked does
// the same with every page laid out into the packed page store first, as the preview did
// before it laid pages out on demand; BM_SalesRegisterYearWholeRead reads each statement whole
// instead of in parts. Run each alone (--benchmark_filter) for its own peak.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "platform/report/ReportPageStore.h"
#include "platform/report/ReportPreview.h"
#include "sales/qoARLTJualHrnForm.h"

namespace {

using bench::statusMb;

// The window with a stamp where its rows have been read and the preview is about to be made.
class RegisterWindow : public TFormqoARLTJualHrn {
public:
    using TFormqoARLTJualHrn::TFormqoARLTJualHrn;
    QElapsedTimer* clock = nullptr;
    double readMs = 0, readPeakMb = 0, readRssMb = 0, values = 0;
    bool packed = false;
    double packedFirstMs = 0, packedLastMs = 0, packedRssMb = 0, packedMb = 0;
    int packedPages = 0;
    void BeforeShow() override
    {
        readMs = double(clock->nsecsElapsed()) / 1e6;
        readPeakMb = statusMb("VmHWM:");
        readRssMb = statusMb("VmRSS:");
        values = 0;
        for (const ReportMemoryDataset* d : {&frxDBDataset, &frxDBDatasetD1, &frxDBDatasetD2, &frxDBDatasetSetting})
            values += double(d->rowCount()) * d->fieldCount();
        TFormqoARLTJualHrn::BeforeShow();
    }
    void ShowReport() override
    {
        if (!packed) {
            TFormqoARLTJualHrn::ShowReport();
            return;
        }
        ReportPageStore store;
        if (!store.build(frxReportDefault))
            return;
        ReportPage page = store.page(0);
        packedFirstMs = double(clock->nsecsElapsed()) / 1e6;
        packedRssMb = statusMb("VmRSS:");
        page = store.page(store.count() - 1);
        packedLastMs = double(clock->nsecsElapsed()) / 1e6;
        packedPages = store.count();
        packedMb = double(store.bytes()) / 1048576.0;
    }
};

void registerYear(benchmark::State& state, bool packed, bool whole = false)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty()) {
        state.SkipWithError(data.error.toStdString().c_str());
        return;
    }
    TMUser user = bench::developer();
    std::unique_ptr<RegisterWindow> w(CreateForm<RegisterWindow>(nullptr, data.global.get(), &user, 701));
    w->packed = packed;
    if (whole)
        w->PartRows = 0;
    w->show();
    w->EditTglAwal->setDate(QDate(2023, 1, 1));
    w->EditTglAkhir->setDate(QDate(2023, 12, 31));
    const double startMb = statusMb("VmRSS:");
    int pages = 0;
    double firstMs = 0, lastMs = 0, shownRssMb = 0;
    QElapsedTimer clock;
    w->clock = &clock;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        QPointer<ReportPreview> seen;
        QTimer watcher;
        watcher.setInterval(1);
        // The first page on screen, then the last once every page is laid out (the preview
        // lets events run while it reads and lays out the rest).
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview || preview == seen || preview->pageCount() == 0)
                return;
            if (firstMs == 0) {
                firstMs = double(clock.nsecsElapsed()) / 1e6;
                shownRssMb = statusMb("VmRSS:");
            }
            if (preview->loading())
                return;
            seen = preview;
            preview->showPage(preview->pageCount() - 1);
            lastMs = double(clock.nsecsElapsed()) / 1e6;
            preview->showPage(0);
            pages = preview->pageCount();
            preview->accept();
        });
        watcher.start();
        firstMs = 0;
        clock.start();
        w->Run(0);
        if (packed) {
            pages = w->packedPages;
            firstMs = w->packedFirstMs;
            lastMs = w->packedLastMs;
            shownRssMb = w->packedRssMb;
            state.counters["packed_MB"] = w->packedMb;
        }
    }
    state.counters["pages"] = pages;
    state.counters["start_MB"] = startMb;
    state.counters["peak_MB"] = statusMb("VmHWM:");
    state.counters["read_peak_MB"] = w->readPeakMb;
    state.counters["read_rss_MB"] = w->readRssMb;
    state.counters["values"] = w->values;
    state.counters["shown_rss_MB"] = shownRssMb;
    state.counters["after_MB"] = statusMb("VmRSS:");
    state.counters["read_ms"] = w->readMs;
    state.counters["first_page_ms"] = firstMs;
    state.counters["last_page_ms"] = lastMs;
    if (pages == 0)
        state.SkipWithError(("no preview: " + bench::dialogs().last.toStdString()).c_str());
}

void BM_SalesRegisterYear(benchmark::State& state) { registerYear(state, false); }
void BM_SalesRegisterYearPacked(benchmark::State& state) { registerYear(state, true); }
void BM_SalesRegisterYearWholeRead(benchmark::State& state) { registerYear(state, false, true); }

}  // namespace

BENCHMARK(BM_SalesRegisterYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SalesRegisterYearPacked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SalesRegisterYearWholeRead)->Unit(benchmark::kMillisecond)->Iterations(1);
