#include "link/ProgressLine.h"

#include "link/DownloadProgress.h"

#include <cstdio>

namespace tp {
namespace {

std::string duration(std::uint64_t seconds) {
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                      static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
    return text;
}

} // namespace

std::string ProgressLineText(unsigned percent, std::uint32_t bytes, std::uint32_t bytesAtStart,
                             std::uint64_t elapsedMs) {
    std::string line = ProgressTitle(percent);
    if (bytes == 0)
        return line;
    line += "  " + std::to_string(bytes) + " bytes";
    // Under a second of data says little about the line's rate.
    if (elapsedMs < 1000 || bytes <= bytesAtStart)
        return line;
    const std::uint64_t flowed = bytes - bytesAtStart;
    line += "  " + std::to_string(flowed * 1000 / elapsedMs) + " B/s";
    if (percent > 0 && percent < 100) {
        // The announced length is known here only through the percentage: what is left is read from it.
        const std::uint64_t leftBytes = std::uint64_t{bytes} * (100 - percent) / percent;
        const std::uint64_t leftMs = leftBytes * elapsedMs / flowed;
        line += "  " + duration((leftMs + 999) / 1000) + " left";
    }
    return line;
}

} // namespace tp
