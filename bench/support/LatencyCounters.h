#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// Reports the median, 99th percentile and worst of the latencies MICROS (microseconds) as counters.
inline void ReportLatencyCounters(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
