#include "TraceWriter.h"

#include "BlockCodec.h"
#include "common/Hex.h"

#include <cerrno>
#include <cstring>

namespace tp::scanner {

TraceWriter::~TraceWriter() {
    if (m_file)
        std::fclose(m_file);
}

std::string TraceWriter::open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file)
        return path + ": cannot be written (" + std::strerror(errno) + ")";
    return {};
}

double TraceWriter::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void TraceWriter::line(const char* direction, std::string_view bytes) {
    if (!m_file || bytes.empty())
        return;
    std::fprintf(m_file, "%.6f %s %s\n", seconds(), direction, HexBytes(bytes).c_str());
    std::fflush(m_file);
}

void TraceWriter::note(const std::string& text) {
    if (!m_file)
        return;
    std::fprintf(m_file, "%.6f -- %s\n", seconds(), text.c_str());
    std::fflush(m_file);
}

} // namespace tp::scanner
