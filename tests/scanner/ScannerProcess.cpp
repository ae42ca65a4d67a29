#include "ScannerProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    return text;
}

pid_t Spawn(const std::vector<std::string>& arguments, int& input, int& output, int& errors) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    std::string program = TALLYPORT_SCANNER;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    input = in[1];
    output = out[0];
    errors = err[0];
    return pid;
}

} // namespace

ScannerProcess::ScannerProcess(const std::vector<std::string>& arguments) {
    char folder[] = "/tmp/tallyport-scanner-test-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("mkdtemp failed");
    m_folder = folder;
    m_link = m_folder + "/COM3";
    std::vector<std::string> all = {"--link", m_link};
    all.insert(all.end(), arguments.begin(), arguments.end());
    m_pid = Spawn(all, m_input, m_output, m_errorOutput);
    m_readyLine = readLine();
}

ScannerProcess::~ScannerProcess() {
    if (m_pid > 0 && m_status < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    for (int fd : {m_input, m_output, m_errorOutput})
        if (fd >= 0)
            close(fd);
    std::filesystem::remove_all(m_folder);
}

std::string ScannerProcess::readLine() {
    for (;;) {
        const auto newline = m_buffered.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffered.substr(0, newline);
            m_buffered.erase(0, newline + 1);
            return line;
        }
        char buffer[4096];
        const auto count = read(m_output, buffer, sizeof buffer);
        if (count <= 0) {
            std::string rest;
            rest.swap(m_buffered);
            return rest;
        }
        m_buffered.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string ScannerProcess::waitForLine(const std::string& prefix) {
    for (std::string line = readLine(); !line.empty(); line = readLine())
        if (line.starts_with(prefix))
            return line;
    return {};
}

void ScannerProcess::writeInput(const std::string& text) {
    [[maybe_unused]] const auto written = write(m_input, text.data(), text.size());
}

void ScannerProcess::closeInput() {
    close(m_input);
    m_input = -1;
}

void ScannerProcess::signal(int number) {
    kill(m_pid, number);
}

int ScannerProcess::wait() {
    if (m_status < 0) {
        m_errors = ReadAll(m_errorOutput);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_status;
}

ScannerRun RunScannerToEnd(const std::vector<std::string>& arguments) {
    int input = -1, output = -1, errors = -1;
    const pid_t pid = Spawn(arguments, input, output, errors);
    close(input);
    ScannerRun run;
    run.output = ReadAll(output);
    run.errors = ReadAll(errors);
    close(output);
    close(errors);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
