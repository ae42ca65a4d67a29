// A remote request's round trip: from the sender's connect to the program's answer, with the program's
// server on its own thread, as the tray program's event loop would serve it. Once in-process (the call
// the tray program's second start and the command line make) and once as the whole `tallyport-cli
// remote-request 1000` (process start included).

#include "app/RemoteRequestClient.h"
#include "app/RemoteRequestServer.h"
#include "support/QtBenchmarkMain.h"

#include <QThread>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A listening program on its own thread, in a private runtime folder named by XDG_RUNTIME_DIR.
class ListeningProgram {
public:
    ListeningProgram() {
        std::string folder = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            return;
        m_folder = folder;
        ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
        m_thread.start();
        m_server = new tp::app::RemoteRequestServer;
        m_server->SetRequestHandler([this](int) { return ++m_requests, true; });
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_server, [this] { m_listening = m_server->Listen(m_folder); }, Qt::BlockingQueuedConnection);
    }
    ~ListeningProgram() {
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        std::filesystem::remove_all(m_folder);
    }
    bool Listening() const { return m_listening; }
    int Requests() const { return m_requests; }

private:
    std::string m_folder;
    QThread m_thread;
    tp::app::RemoteRequestServer* m_server = nullptr;
    bool m_listening = false;
    std::atomic<int> m_requests = 0;
};

void BM_RequestRoundTrip(benchmark::State& state) {
    ListeningProgram program;
    if (!program.Listening())
        return state.SkipWithError("the server does not listen");
    for (auto _ : state)
        if (!tp::app::SendRemoteRequest(1000).Acted)
            return state.SkipWithError("the request was not taken");
    state.counters["requests"] = program.Requests();
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_CliRemoteRequest(benchmark::State& state) {
    ListeningProgram program;
    if (!program.Listening())
        return state.SkipWithError("the server does not listen");
    const std::string command = std::string(TALLYPORT_CLI) + " remote-request 1000 >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            return state.SkipWithError("tallyport-cli remote-request failed");
}
BENCHMARK(BM_CliRemoteRequest)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksInQtApplication(argc, argv);
}
