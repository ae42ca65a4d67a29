#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The real tallyport-scanner as a child process, its port linked in a temporary folder of its own.
class ScannerProcess {
public:
    // Starts the scanner with `--link <folder>/COM3` and the given arguments, and waits for its port line.
    explicit ScannerProcess(const std::vector<std::string>& arguments);
    ~ScannerProcess();
    ScannerProcess(const ScannerProcess&) = delete;
    ScannerProcess& operator=(const ScannerProcess&) = delete;

    const std::string& portLink() const { return m_link; }
    const std::string& folder() const { return m_folder; }
    const std::string& readyLine() const { return m_readyLine; }
    // The next line of standard output, or empty at its end.
    std::string readLine();
    // Reads lines until one starts with `prefix` (returns it) or output ends (returns empty).
    std::string waitForLine(const std::string& prefix);
    void writeInput(const std::string& text);
    void closeInput();
    void signal(int number);
    // Waits for the end; returns the exit status, and keeps what was written to standard error.
    int wait();
    const std::string& errors() const { return m_errors; }

private:
    std::string m_folder;
    std::string m_link;
    std::string m_readyLine;
    std::string m_buffered;
    std::string m_errors;
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    int m_errorOutput = -1;
    int m_status = -1;
};

// Runs the scanner with these arguments only, to its end: exit status, standard output and error.
struct ScannerRun {
    int status = -1;
    std::string output;
    std::string errors;
};
ScannerRun RunScannerToEnd(const std::vector<std::string>& arguments);
