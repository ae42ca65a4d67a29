#include "ScannerState.h"

#include "BlockCodec.h"
#include "MemoryFill.h"

#include <cstdio>
#include <ctime>

namespace tp::scanner {

std::string FixedWidth(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

bool ParseClockText(const std::string& text, long long& seconds) {
    if (text.size() != 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto field = [&text](int position) {
        return std::stoi(text.substr(static_cast<std::size_t>(position), 2));
    };
    std::tm time{};
    time.tm_mon = field(0) - 1;
    time.tm_mday = field(2);
    time.tm_year = field(4) + 100;
    time.tm_hour = field(6);
    time.tm_min = field(8);
    time.tm_sec = field(10);
    if (time.tm_mon < 0 || time.tm_mon > 11 || time.tm_mday < 1 || time.tm_mday > 31 || time.tm_hour > 23 ||
        time.tm_min > 59 || time.tm_sec > 59)
        return false;
    seconds = timegm(&time);
    return true;
}

std::string FormatClockText(long long seconds) {
    const auto value = static_cast<std::time_t>(seconds);
    std::tm time{};
    gmtime_r(&value, &time);
    char text[64];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", time.tm_mon + 1, time.tm_mday,
                  time.tm_year % 100, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

void ScannerState::storeScan(const std::string& scan) {
    if (model != ScannerModel::R4020 || !timeStamps || scan.empty() || scan[0] == 'T' || scan[0] == 0x7F ||
        scan.size() + 13 > 127) {
        scans.push_back(scan);
        return;
    }
    // The clock runs on from where the PC set it; the time is kept in the PC's local time as it was sent.
    const long long localNow = static_cast<long long>(std::time(nullptr)) + clockOffsetSeconds;
    scans.push_back("T" + FormatClockText(localNow) + scan);
}

std::string ScannerState::headerPayload() const {
    // The length travels as four digits, low byte first, each 0..15; it is a 16-bit count.
    const auto length = static_cast<unsigned>(RecordBytes(scans) & 0xFFFF);
    std::string payload = FixedWidth(serialNumber, 8) + FixedWidth(userId, 8);
    payload += static_cast<char>((length >> 4) & 0x0F);
    payload += static_cast<char>(length & 0x0F);
    payload += static_cast<char>((length >> 12) & 0x0F);
    payload += static_cast<char>((length >> 8) & 0x0F);
    return payload;
}

std::string ScannerState::infoPayload() const {
    return ToNibbles(FixedWidth(config, 16) + FixedWidth(serialNumber, 8) + FixedWidth(userId, 8) +
                     FixedWidth(firmware, 4));
}

} // namespace tp::scanner
