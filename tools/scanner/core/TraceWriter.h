#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace tp::scanner {

// Writes every byte each way, one line per burst: seconds since start, TX (scanner to PC) or RX (PC to
// scanner), the bytes in hexadecimal; and "--" lines for what the scanner did.
class TraceWriter {
public:
    ~TraceWriter();
    std::string open(const std::string& path); // error text or empty
    void sent(std::string_view bytes) { line("TX", bytes); }
    void received(std::string_view bytes) { line("RX", bytes); }
    void note(const std::string& text);

private:
    void line(const char* direction, std::string_view bytes);
    double seconds() const;

    std::FILE* m_file = nullptr;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace tp::scanner
