// What an open port costs while nothing happens: CPU time of the whole process (all threads, user and
// system) over 10 s. Idle: the event loop runs, as in keyboard mode between scans. Waiting: the main
// thread sits in a block reception, as while waiting for the scanner's first block. Hung up: the far end
// has gone away and the event loop runs on.

#include "common/TickSource.h"
#include "link/TMesg.h"
#include "link/TSerial.h"
#include "serial_bench_pty.h"
#include "support/QtBenchmarkMain.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int MeasureMs = 10000;

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& tv) { return tv.tv_sec * 1e3 + tv.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

enum class Scene { Idle, Waiting, HungUp };

void MeasureScene(benchmark::State& state, Scene scene) {
    BenchPty pty;
    tp::TSerial serial;
    serial.NotifyErrors = tp::neNone;
    int rxEvents = 0;
    serial.OnRxData = [&] { ++rxEvents; };
    serial.SetActive(true);
    if (!serial.Active()) {
        state.SkipWithError("port did not open");
        return;
    }
    if (scene == Scene::HungUp)
        pty.HangUp();
    const bool keyboardMode = false;
    tp::TMesg mesg;
    mesg.Init(serial, keyboardMode);

    for (auto _ : state) {
        const double before = ProcessCpuMs();
        if (scene == Scene::Waiting) {
            QTimer::singleShot(MeasureMs, [&mesg] { mesg.ReceiveDeadline = tp::TickCount(); });
            mesg.Connecting = true;
            benchmark::DoNotOptimize(mesg.Receive());
        } else {
            QTimer::singleShot(MeasureMs, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
        }
        state.counters["cpu_ms_per_10s"] = ProcessCpuMs() - before;
    }
    state.counters["rx_events"] = rxEvents;
}

void BM_OpenPortIdle(benchmark::State& state) {
    MeasureScene(state, Scene::Idle);
}
void BM_OpenPortWaitingForBlock(benchmark::State& state) {
    MeasureScene(state, Scene::Waiting);
}
void BM_OpenPortPeerHungUp(benchmark::State& state) {
    MeasureScene(state, Scene::HungUp);
}

BENCHMARK(BM_OpenPortIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPortWaitingForBlock)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPortPeerHungUp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksInQtApplication(argc, argv);
}
