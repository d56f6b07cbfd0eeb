// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console benchmarks share: the process CPU time spent while the console ticks, the
// length of a run (ATOM_BENCH_SECONDS), and a main that runs the benchmarks offscreen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Seconds of ticking: ATOM_BENCH_SECONDS when it is a positive number, else fallback.
inline int BenchSeconds(int fallback) {
    const char* env = std::getenv("ATOM_BENCH_SECONDS");
    return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}

// Runs run() (a ticker loop that returns when stopped) and reports the CPU it used as
// cpu_percent of one core and cpu_ms.
template <typename Run>
void CountCpuWhile(benchmark::State& state, Run run) {
    const double cpuAtStart = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    run();
    const double cpuUsed = CpuSeconds() - cpuAtStart;
    const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    state.counters["cpu_percent"] = 100.0 * cpuUsed / wallSeconds;
    state.counters["cpu_ms"] = cpuUsed * 1000.0;
}

inline int RunBenchmarksOffscreen(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
