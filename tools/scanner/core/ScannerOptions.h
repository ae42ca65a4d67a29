#pragma once

#include "FaultPlan.h"
#include "ScannerCommand.h"
#include "ScannerDevice.h"
#include "ScannerState.h"

#include <optional>
#include <string>
#include <vector>

namespace tp::scanner {

// Everything the command line sets.
struct ScannerOptions {
    ScannerState state;
    std::string linkPath;
    std::string memoryFile;
    std::optional<std::size_t> fillBytes;
    bool pace = true;
    int baud = 0; // 0: the model's own rate
    DeviceTimings timings;
    std::string tracePath;
    FaultPlan faults;
    std::vector<ScannerCommand> script;
    bool readStdin = true;
    bool exitOnEof = false;
    bool selfTest = false;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name; returns an error text or empty.
std::string ParseScannerOptions(const std::vector<std::string>& arguments, ScannerOptions& options);

// Loads the memory file and fills the memory as the options ask; returns an error text or empty.
std::string PrepareMemory(ScannerOptions& options);

const char* ScannerHelpText();

} // namespace tp::scanner
