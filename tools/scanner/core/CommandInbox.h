#pragma once

#include "ScannerCommand.h"
#include "WakeChannel.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tp::scanner {

// Reads commands from standard input on a thread of its own and hands them to the scanner, waking it;
// hangup also stops an exchange in progress.
class CommandInbox {
public:
    using ErrorReporter = std::function<void(const std::string&)>;

    CommandInbox(WakeChannel& wake, bool quitAtEnd, ErrorReporter reportError);
    ~CommandInbox();
    CommandInbox(const CommandInbox&) = delete;
    CommandInbox& operator=(const CommandInbox&) = delete;

    void start(int inputFd);
    std::optional<ScannerCommand> take();

private:
    void run(int inputFd);
    void handleLine(const std::string& line);

    WakeChannel& m_wake;
    bool m_quitAtEnd;
    ErrorReporter m_reportError;
    WakeChannel m_stopReader;
    std::mutex m_mutex;
    std::deque<ScannerCommand> m_commands;
    std::thread m_thread;
};

} // namespace tp::scanner
