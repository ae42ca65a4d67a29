#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tp::scanner {

// The scans a scanner holds, one block payload per scan: the record letter (or the time-stamp lead 'T'
// with its 12 characters and the bar code's letter), then the bar code data.
using ScanList = std::vector<std::string>;

struct ScansParseResult {
    ScanList scans;
    std::string error; // "FILE:LINE: what is wrong"; empty when every line was good
};

// Reads a scans file. One scan per line:
//   F 0036000291452                 record letter, one blank, the data (\\ and \xHH escapes)
//   @121526103000 F 0036000291452   the same with a time stamp MMDDYYhhmmss
//   hex 4B 68 28 29                 any payload as hexadecimal bytes
//   # comment                       blank lines and comments are skipped
ScansParseResult ParseScans(std::string_view text, std::string_view sourceName);

// One line in the syntax above; returns an error text without the place, or an empty one.
std::string ParseScanLine(std::string_view line, std::string& scan);

// Reads and parses the file; the error names the file (and line) when anything is wrong.
ScansParseResult LoadScansFile(const std::string& path);

} // namespace tp::scanner
