#pragma once
// main() of a benchmark on widgets and images, offscreen.

#include <QApplication>
#include <benchmark/benchmark.h>

// Runs the benchmarks; finish() runs before the application goes.
inline int RunOffscreenBenchmarks(int argc, char** argv, void (*finish)() = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    return 0;
}
