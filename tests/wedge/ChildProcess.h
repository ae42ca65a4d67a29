#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tp::test {

// A program run by a test: standard input a pipe the test writes, standard output and error kept in
// files the test can look at while the program runs. Killed and reaped on destruction if still running.
class ChildProcess {
public:
    // `environment` entries are added to (or replace in) the test's own environment.
    explicit ChildProcess(const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    void Write(const std::string& text);
    void Signal(int number);
    // False once the program has ended.
    bool Running();
    // Waits for the end: the exit status, or 128 + the signal that ended it.
    int Wait();

    std::string Output() const;
    std::string Errors() const;
    // Waits until standard output holds `count` occurrences of `text`, or the program has ended;
    // true in the first case.
    bool WaitForOutput(const std::string& text, std::size_t count = 1);
    bool WaitForErrors(const std::string& text);

private:
    bool waitFor(const std::string& path, const std::string& text, std::size_t count);

    pid_t m_pid = -1;
    int m_input = -1;
    int m_status = -1;
    std::string m_folder;
};

// How often `text` occurs in `haystack`.
std::size_t Occurrences(const std::string& haystack, const std::string& text);

} // namespace tp::test
