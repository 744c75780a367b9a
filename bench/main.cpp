// Benchmark main: widgets, fonts and printing need an application object.
#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include "foundation/qoTimeZone.h"

int main(int argc, char** argv)
{
    UseSessionTimeZone();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
