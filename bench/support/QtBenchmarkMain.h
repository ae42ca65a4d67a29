#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// Runs the benchmarks inside a QCoreApplication, as the link's timers and notifiers need one.
inline int RunBenchmarksInQtApplication(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
