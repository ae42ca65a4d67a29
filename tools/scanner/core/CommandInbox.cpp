#include "CommandInbox.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace tp::scanner {

CommandInbox::CommandInbox(WakeChannel& wake, bool quitAtEnd, ErrorReporter reportError)
    : m_wake(wake), m_quitAtEnd(quitAtEnd), m_reportError(std::move(reportError)) {}

CommandInbox::~CommandInbox() {
    if (m_thread.joinable()) {
        m_stopReader.wake();
        m_thread.join();
    }
}

void CommandInbox::start(int inputFd) {
    m_thread = std::thread([this, inputFd] { run(inputFd); });
}

std::optional<ScannerCommand> CommandInbox::take() {
    std::lock_guard lock(m_mutex);
    if (m_commands.empty())
        return std::nullopt;
    ScannerCommand command = std::move(m_commands.front());
    m_commands.pop_front();
    return command;
}

void CommandInbox::handleLine(const std::string& line) {
    std::vector<ScannerCommand> commands;
    const std::string error = ParseCommands(line, commands);
    if (!error.empty()) {
        m_reportError(error);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        for (auto& command : commands)
            m_commands.push_back(command);
    }
    // A hang-up pulls the cable at once, even in the middle of an exchange; quit waits its turn.
    for (const auto& command : commands)
        if (command.kind == ScannerCommand::Kind::HangUp)
            m_wake.requestStop(WakeChannel::Stop::HangUp);
    m_wake.wake();
}

void CommandInbox::run(int inputFd) {
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{inputFd, POLLIN, 0}, {m_stopReader.fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & POLLIN)
            return;
        char buffer[4096];
        const auto count = read(inputFd, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0) {
            if (!pending.empty())
                handleLine(pending);
            if (m_quitAtEnd)
                handleLine("quit");
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        for (auto newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
            handleLine(pending.substr(0, newline));
            pending.erase(0, newline + 1);
        }
    }
}

} // namespace tp::scanner
