// Keyboard-mode latency, end to end: `tallyport-cli wedge --backend print` on a pseudo-terminal whose far
// end this program plays. For each scan the block goes out up to its end byte, the program's 55 55
// answer to the start byte is awaited, and then the check byte is written: the time from that write to
// the first key event line ("down VK") read from the command's output is one sample. The figure
// includes the trip of that line through a pipe, so the command itself is faster still.

#include "serial_bench_pty.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The wedge command on COM1 with its standard output and error on pipes.
class WedgeProcess {
public:
    explicit WedgeProcess(const std::string& home) {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "HOME"})
            setenv(variable, home.c_str(), 1);
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        const char* argv[] = {TALLYPORT_CLI, "wedge",     "--port", "COM1", "--model",
                              "R-4080",      "--backend", "print",  nullptr};
        if (posix_spawn(&m_pid, TALLYPORT_CLI, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }
    ~WedgeProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        close(m_out);
        close(m_err);
    }

    // Reads `fd` until the text read so far holds `text`; false at its end.
    static bool ReadUntil(int fd, std::string& buffer, const std::string& text) {
        while (buffer.find(text) == std::string::npos) {
            char chunk[4096];
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }

    int Out() const { return m_out; }
    int Err() const { return m_err; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool readBytes(int fd, std::size_t count) {
    while (count > 0) {
        unsigned char byte;
        const ssize_t got = read(fd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        --count;
    }
    return true;
}

void BM_WedgeCheckByteToFirstKey(benchmark::State& state) {
    BenchPty pty;
    // The temporary ports folder doubles as the command's home, so no settings or log of the user are
    // touched.
    const std::string home = std::string(getenv("TALLYPORT_PORTS"));
    WedgeProcess wedge(home);
    std::string errors;
    if (!WedgeProcess::ReadUntil(wedge.Err(), errors, "Keyboard mode on COM1")) {
        state.SkipWithError(("the wedge command did not start: " + errors).c_str());
        return;
    }

    // An EAN-13 scan, which the default settings type as its 12-digit UPC-A form and Return.
    std::vector<unsigned char> block{0x82, 0x57};
    for (const char c : std::string("F0036000291452"))
        block.push_back(static_cast<unsigned char>(c));
    block.push_back(0x83);
    unsigned char check = 0;
    for (const unsigned char byte : block)
        check ^= byte;

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::string output;
    for (auto _ : state) {
        output.clear();
        // Up to the end byte, then the answer to the start byte: the program now waits for the check byte.
        if (!writeAll(pty.Master(), block) || !readBytes(pty.Master(), 2)) {
            state.SkipWithError("the scan was not answered");
            break;
        }
        const auto sent = std::chrono::steady_clock::now();
        if (!writeAll(pty.Master(), {check}) || !WedgeProcess::ReadUntil(wedge.Out(), output, "down ")) {
            state.SkipWithError("no key event came");
            break;
        }
        const auto typed = std::chrono::steady_clock::now();
        if (!WedgeProcess::ReadUntil(wedge.Out(), output, "up 13\n")) {
            state.SkipWithError("the line did not end");
            break;
        }
        const double seconds = std::chrono::duration<double>(typed - sent).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_WedgeCheckByteToFirstKey)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
