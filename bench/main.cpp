// Benchmark main: widgets, fonts and printing need an application object; TZ as the program
// sets it. Everything the benchmarks made is gone before the application object is.
#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "foundation/qoTimeZone.h"

int main(int argc, char** argv)
{
    UseSessionTimeZone();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        bench::runAtExit();
    }
    return status;
}
