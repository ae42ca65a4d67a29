#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// The line end radio buttons of the General page.
enum class LineEndChoice : std::uint8_t { CRLF, CR, LF, HTab, Other };

// The General page's settings that shape the data file; defaults as the window starts.
struct DataFileSettings {
    LineEndChoice LineEnd = LineEndChoice::CRLF;
    std::string ExportSeparator = ";"; // the "other:" line end, one character
    bool EOFEnabled = true;
    std::string EOFText = "1A"; // the end-of-file byte in hexadecimal
};

// Filters of the Save As dialog, by index.
inline constexpr int SaveFilterText = 1;
inline constexpr int SaveFilterBinary = 2;
inline constexpr int SaveFilterAny = 3;
inline constexpr const char* SaveDialogFilter = "Text (*.txt)|*.txt|Binary (*.bin)|*.bin|Any file (*.*)|*.*";

// The bytes written after every line. "other:" with an empty separator field writes nothing.
std::string DataFileLineEnd(const DataFileSettings& settings);

// The end-of-file byte a hexadecimal text stands for; nothing when it is empty, holds a character that
// is not a hex digit, or names a value beyond one byte.
std::optional<std::uint8_t> EndOfFileByte(const std::string& hexText);

// The whole file: every line with its line end, then the end-of-file byte when enabled. In text mode
// control characters other than horizontal tab are left out of the lines (never out of line ends).
std::string DataFileBytes(const std::vector<std::string>& lines, const DataFileSettings& settings,
                          bool textFileMode);

// The name Save As writes to: the text and binary filters add their extension when the chosen path
// has no "." anywhere, folder names included.
std::string SaveAsFileName(const std::string& chosen, int filterIndex);

// The file name the save dialog proposes: tallyport.txt in the home folder.
std::string DefaultDataFileName();

// Splits the lines of a download as the data display does: each carriage return ends a line.
std::vector<std::string> SplitDownloadText(const std::string& downloadText);

} // namespace tp
