// The main of a benchmark that draws documents: fonts need a GUI
// application, and the offscreen platform lets it run headless.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <functional>

// `after` runs once the benchmarks are done, with the application still up.
inline int runGuiBenchmarks(int argc, char **argv, const std::function<void()> &after = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (after)
        after();
    benchmark::Shutdown();
    return 0;
}
