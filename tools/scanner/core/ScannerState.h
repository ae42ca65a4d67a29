#pragma once

#include "ScansFile.h"

#include <string>

namespace tp::scanner {

enum class ScannerModel { R4020, R4080 };

// What the scanner keeps between exchanges: its memory of scans and the settings the PC can read and set.
struct ScannerState {
    ScannerModel model = ScannerModel::R4080;
    std::string serialNumber = "00012345"; // 8 characters on the line
    std::string userId = "        ";
    std::string firmware = "1.05"; // 4 characters on the line
    std::string config;            // 16 bytes
    ScanList scans;
    // R-4020 clock as last set ("mmddyyhhnnss") and how far it stands from the system clock.
    std::string clock;
    long long clockOffsetSeconds = 0;
    bool timeStamps = false; // the R-4020 stamps each scan it stores with its clock
    bool deleteButtonDisabled = false;
    bool autoDownload = true; // the R-4020 starts a download by itself when woken with 55 55

    // The download header's 20 payload bytes: serial number, user ID, four length digits.
    std::string headerPayload() const;
    // The 72 nibble bytes that answer the read-configuration command.
    std::string infoPayload() const;
    // Stores a scan as the scanner does when the user scans in download mode: an R-4020 with time stamps
    // on puts its clock's "MMDDYYhhmmss" in front.
    void storeScan(const std::string& scan);
    // The line rate of the model in baud.
    int baud() const { return model == ScannerModel::R4020 ? 9600 : 2400; }
    const char* modelName() const { return model == ScannerModel::R4020 ? "R-4020" : "R-4080"; }
};

// Reads "mmddyyhhnnss" (years 2000..2099) as seconds since 1970, or returns false.
bool ParseClockText(const std::string& text, long long& seconds);
// The reverse of ParseClockText.
std::string FormatClockText(long long seconds);

// Pads with blanks or cuts to exactly `width` characters.
std::string FixedWidth(std::string text, std::size_t width);

} // namespace tp::scanner
