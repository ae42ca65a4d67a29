#include "KeyRecorder.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tp::test {

KeyRecorder::KeyRecorder(const std::string& display, Reading reading) {
    char folder[] = "/tmp/tallyport-keys-XXXXXX";
    if (!mkdtemp(folder))
        return;
    m_folder = folder;
    m_outputPath = m_folder + "/received";
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string program = TALLYPORT_XKEYRECORDER;
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--display"),
                               const_cast<char*>(display.c_str()), const_cast<char*>("--output"),
                               const_cast<char*>(m_outputPath.c_str())};
    if (reading == Reading::InputMethod)
        argv.push_back(const_cast<char*>("--input-method"));
    argv.push_back(nullptr);
    const int error = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (error != 0) {
        m_pid = -1;
        close(fds[0]);
        return;
    }
    m_events = fdopen(fds[0], "r");
    std::istringstream ready(readLine().value_or(""));
    std::string word;
    ready >> word >> m_window;
    if (word != "ready")
        m_window = 0;
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        m_window = 0;
}

KeyRecorder::~KeyRecorder() {
    if (m_display)
        XCloseDisplay(m_display);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (m_events)
        std::fclose(m_events);
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

std::optional<std::string> KeyRecorder::readLine() {
    std::string line;
    int c = 0;
    while (m_events && (c = std::fgetc(m_events)) != '\n') {
        if (c == EOF)
            return std::nullopt;
        line.push_back(static_cast<char>(c));
    }
    return line;
}

std::string KeyRecorder::Text() {
    if (!Ok())
        return {};
    // The server queues our message behind every key it has handled, so the answer follows them.
    XSync(m_display, False);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = m_window;
    message.xclient.format = 8;
    XSendEvent(m_display, m_window, False, NoEventMask, &message);
    XSync(m_display, False);
    for (auto line = readLine(); line && *line != "sync"; line = readLine()) {
    }
    std::ifstream file(m_outputPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string KeyRecorder::KeysDown() {
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    std::string down;
    for (int keycode = 8; keycode < 256; ++keycode)
        if (keys[keycode / 8] & (1 << (keycode % 8)))
            down += std::to_string(keycode) + " ";
    return down;
}

bool KeyRecorder::AnyModifierDown() {
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    return state.base_mods != 0 || state.latched_mods != 0;
}

} // namespace tp::test
