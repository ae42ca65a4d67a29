#include "link/CommandData.h"

#include <algorithm>

namespace tp {

std::vector<std::uint8_t> SplitNibbles(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t byte : data) {
        out.push_back(static_cast<std::uint8_t>(byte >> 4));
        out.push_back(static_cast<std::uint8_t>(byte & 0x0F));
    }
    return out;
}

std::size_t CommandDataLength(char letter) {
    switch (letter) {
    case 'C':
        return 16;
    case 'U':
        return 8;
    case 'T':
        return 15;
    default:
        return 0;
    }
}

ScannerReadback DecodeReadback(std::span<const std::uint8_t> block) {
    ScannerReadback readback;
    for (std::size_t i = 0; i < readback.Info.size(); ++i)
        readback.Info[i] = static_cast<std::uint8_t>(block[2 + 2 * i] * 16 + block[3 + 2 * i]);
    std::copy_n(readback.Info.begin(), readback.Config.size(), readback.Config.begin());
    readback.SerialNumber.assign(readback.Info.begin() + 16, readback.Info.begin() + 24);
    std::replace(readback.SerialNumber.begin(), readback.SerialNumber.end(), ';', 'K');
    readback.UserID.assign(readback.Info.begin() + 24, readback.Info.begin() + 32);
    readback.Firmware.assign(readback.Info.begin() + 32, readback.Info.end());
    return readback;
}

std::string ClockText(const std::tm& local) {
    std::string text;
    for (const int field :
         {local.tm_mon + 1, local.tm_mday, local.tm_year, local.tm_hour, local.tm_min, local.tm_sec}) {
        const int twoDigits = ((field % 100) + 100) % 100;
        text += static_cast<char>('0' + twoDigits / 10);
        text += static_cast<char>('0' + twoDigits % 10);
    }
    return text;
}

} // namespace tp
