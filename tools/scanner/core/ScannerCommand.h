#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tp::scanner {

// One thing the user (or a script) does with the scanner.
struct ScannerCommand {
    enum class Kind { PressDownload, Scan, Store, Wait, Fault, Status, HangUp, Quit };
    Kind kind = Kind::Quit;
    std::string scan;      // Scan, Store: the block payload
    long milliseconds = 0; // Wait
    std::string faultKind; // Fault
    std::string faultArgument;
};

// The command's verb as it is written.
const char* CommandName(ScannerCommand::Kind kind);

// Parses commands separated by ';' or line ends ("press-download; scan F 0036000291452; quit").
// Blank pieces and '#' comments are skipped. Returns an error naming the command, or empty.
std::string ParseCommands(std::string_view text, std::vector<ScannerCommand>& commands);

} // namespace tp::scanner
