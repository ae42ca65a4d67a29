#include "support/Xvfb.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tp::test {
namespace {

// The descriptor on which the server announces its display number once it accepts clients.
constexpr int displayFd = 47;

pid_t spawn(const std::vector<std::string>& args, bool quiet, int passFd = -1) {
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, passFd, displayFd);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int RunAndWait(const std::vector<std::string>& args, bool quiet) {
    const pid_t pid = spawn(args, quiet);
    return pid < 0 ? -1 : waitFor(pid);
}

Xvfb::Xvfb() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = std::strerror(errno);
        return;
    }
    m_pid = spawn({"Xvfb", "-displayfd", std::to_string(displayFd), "-screen", "0", "640x480x24", "-nolisten",
                   "tcp", "-noreset"},
                  true, fds[1]);
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_error = "Xvfb cannot be started (is the xvfb package installed?)";
        return;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    close(fds[0]);
    if (number.empty()) {
        m_error = "Xvfb ended without a display";
        return;
    }
    m_display = ":" + number;
}

Xvfb::~Xvfb() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitFor(m_pid);
    }
}

bool Xvfb::SetLayout(const std::string& layout) const {
    std::vector<std::string> args{"setxkbmap", "-display", m_display};
    const auto variant = layout.find('(');
    if (variant == std::string::npos) {
        args.push_back(layout);
    } else {
        args.insert(args.end(), {"-layout", layout.substr(0, variant), "-variant",
                                 layout.substr(variant + 1, layout.size() - variant - 2)});
    }
    return RunAndWait(args) == 0;
}

} // namespace tp::test
