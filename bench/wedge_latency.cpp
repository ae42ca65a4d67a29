// Keyboard-mode latency, end to end: `tallyport-cli wedge` on a pseudo-terminal whose far end this
// program plays. For each scan the block goes out up to its end byte, the command's 55 55 answer to the
// start byte is awaited, and then the check byte is written: one sample is the time from that write to
// the first key event. Two ways of seeing that event:
// - print: the first "down VK" line of `--backend print`, read from a pipe (the pipe's trip included);
// - x11: the first KeyPress that our own focused window on a private Xvfb receives from `--backend x11`
//   (the X server's and Xlib's trip included).

#include "serial_bench_pty.h"
#include "support/LatencyCounters.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// A child program with its standard output and error on pipes; ended with SIGTERM.
class Child {
public:
    explicit Child(const std::vector<std::string>& arguments, int extraFd = -1, int extraFdAs = -1) {
        std::vector<char*> argv;
        std::vector<std::string> args = arguments;
        for (auto& argument : args)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        if (extraFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, extraFd, extraFdAs);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }
    ~Child() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        close(m_out);
        close(m_err);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Out() const { return m_out; }
    int Err() const { return m_err; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

// Reads `fd` until `buffer` holds `text`; false at its end.
bool readUntil(int fd, std::string& buffer, const std::string& text) {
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

// Starts the wedge command on COM1 of `pty` with `backend`; empty when it is in keyboard mode, else why not.
std::string startWedge(std::unique_ptr<Child>& wedge, const std::string& backend) {
    // The temporary ports folder doubles as the command's home, so no settings or log of the user are
    // touched.
    const std::string home = getenv("TALLYPORT_PORTS");
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "HOME"})
        setenv(variable, home.c_str(), 1);
    wedge = std::make_unique<Child>(std::vector<std::string>{TALLYPORT_CLI, "wedge", "--port", "COM1",
                                                             "--model", "R-4080", "--backend", backend});
    std::string errors;
    if (!readUntil(wedge->Err(), errors, "Keyboard mode on COM1"))
        return "the wedge command did not start: " + errors;
    return {};
}

// Runs the samples: `waitFirstKey` returns once the first key event of a scan has been seen,
// `waitLineEnd` once its Return has; false when none came.
void measure(benchmark::State& state, BenchPty& pty, const std::function<bool()>& waitFirstKey,
             const std::function<bool()>& waitLineEnd) {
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
    for (auto _ : state) {
        // Up to the end byte, then the answer to the start byte: the command now waits for the check byte.
        if (!writeAll(pty.Master(), block) || !readBytes(pty.Master(), 2)) {
            state.SkipWithError("the scan was not answered");
            break;
        }
        const auto sent = std::chrono::steady_clock::now();
        if (!writeAll(pty.Master(), {check}) || !waitFirstKey()) {
            state.SkipWithError("no key event came");
            break;
        }
        const auto typed = std::chrono::steady_clock::now();
        if (!waitLineEnd()) {
            state.SkipWithError("the line did not end");
            break;
        }
        const double seconds = std::chrono::duration<double>(typed - sent).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    ReportLatencyCounters(state, std::move(micros));
}

void BM_WedgeCheckByteToFirstKeyPrint(benchmark::State& state) {
    BenchPty pty;
    std::unique_ptr<Child> wedge;
    if (const std::string problem = startWedge(wedge, "print"); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::string output;
    measure(
        state, pty,
        [&] {
            output.clear();
            return readUntil(wedge->Out(), output, "down ");
        },
        [&] { return readUntil(wedge->Out(), output, "up 13\n"); });
}
BENCHMARK(BM_WedgeCheckByteToFirstKeyPrint)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A private X server with our own window holding the focus; it is the application that gets the keys.
class FocusedWindow {
public:
    FocusedWindow() {
        constexpr int displayFd = 47;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd",
                                                                    std::to_string(displayFd), "-screen", "0",
                                                                    "640x480x24", "-nolisten", "tcp"},
                                           fds[1], displayFd);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        if (number.empty())
            return;
        m_name = ":" + number;
        m_display = XOpenDisplay(m_name.c_str());
        if (m_display == nullptr)
            return;
        const Window window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(m_display, window, KeyPressMask | StructureNotifyMask);
        XMapRaised(m_display, window);
        XEvent event;
        do
            XNextEvent(m_display, &event);
        while (event.type != MapNotify);
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        m_ready = true;
    }
    ~FocusedWindow() {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    bool Ready() const { return m_ready; }
    const std::string& Name() const { return m_name; }

    // Waits for the next key press; its keysym.
    KeySym NextKeyPress() {
        XEvent event;
        do
            XNextEvent(m_display, &event);
        while (event.type != KeyPress);
        return XLookupKeysym(&event.xkey, 0);
    }

private:
    std::unique_ptr<Child> m_server;
    std::string m_name;
    Display* m_display = nullptr;
    bool m_ready = false;
};

void BM_WedgeCheckByteToFirstKeyX11(benchmark::State& state) {
    FocusedWindow window;
    if (!window.Ready()) {
        state.SkipWithError("no X server (is Xvfb installed?)");
        return;
    }
    setenv("DISPLAY", window.Name().c_str(), 1);
    BenchPty pty;
    std::unique_ptr<Child> wedge;
    if (const std::string problem = startWedge(wedge, "x11"); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    measure(
        state, pty, [&] { return window.NextKeyPress() != NoSymbol; },
        [&] {
            while (window.NextKeyPress() != XK_Return) {
            }
            return true;
        });
}
BENCHMARK(BM_WedgeCheckByteToFirstKeyX11)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
