// How long a block that is already on its way takes to come out of TMesg::Receive: the time from the
// last byte written on the far end of the line to Receive returning, over 10,000 five-byte blocks.

#include "link/TMesg.h"
#include "link/TSerial.h"
#include "serial_bench_pty.h"
#include "support/LatencyCounters.h"
#include "support/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void BM_QueuedBlockReceive(benchmark::State& state) {
    BenchPty pty;
    tp::TSerial serial;
    serial.SetDataBits(tp::d8bit);
    serial.SetActive(true);
    if (!serial.Active()) {
        state.SkipWithError("port did not open");
        return;
    }
    const bool keyboardMode = false;
    tp::TMesg mesg;
    mesg.Init(serial, keyboardMode);

    const unsigned char block[] = {0x82, 0x02, 0x41, 0x83, 0x42};
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (write(pty.Master(), block, sizeof block) != sizeof block) {
            state.SkipWithError("write failed");
            break;
        }
        const auto written = std::chrono::steady_clock::now();
        const std::uint8_t result = mesg.Receive();
        const auto received = std::chrono::steady_clock::now();
        if (result != 2) {
            state.SkipWithError("block not received");
            break;
        }
        const double seconds = std::chrono::duration<double>(received - written).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    ReportLatencyCounters(state, std::move(micros));
}
BENCHMARK(BM_QueuedBlockReceive)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksInQtApplication(argc, argv);
}
