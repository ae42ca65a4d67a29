#include "MemoryFill.h"

#include <cstdio>

namespace tp::scanner {

namespace {

std::string Ean13Scan(std::size_t counter) {
    char body[13];
    std::snprintf(body, sizeof body, "200%09zu", counter % 1000000000);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (body[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return std::string("F") + body + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string Code39Scan(std::size_t length, std::size_t counter) {
    std::string scan = "M";
    for (std::size_t i = 1; i < length; ++i)
        scan += static_cast<char>('0' + (counter + i) % 10);
    return scan;
}

} // namespace

std::size_t RecordBytes(const ScanList& scans) {
    std::size_t total = 0;
    for (const auto& scan : scans)
        total += scan.size();
    return total;
}

std::string FillToRecordBytes(ScanList& scans, std::size_t target) {
    const std::size_t current = RecordBytes(scans);
    if (target <= current)
        return {};
    std::size_t remaining = target - current;
    if (remaining == 1)
        return "cannot fill with exactly one byte: every scan is a letter and at least one data byte";
    constexpr std::size_t EanSize = 14;
    std::size_t counter = scans.size();
    while (remaining > 2 * EanSize) {
        scans.push_back(Ean13Scan(counter++));
        remaining -= EanSize;
    }
    if (remaining <= EanSize + 1) {
        scans.push_back(Code39Scan(remaining, counter));
    } else {
        const std::size_t half = remaining / 2;
        scans.push_back(Code39Scan(half, counter++));
        scans.push_back(Code39Scan(remaining - half, counter));
    }
    return {};
}

} // namespace tp::scanner
