#pragma once

#include <optional>
#include <string>

namespace tp::cli {

// The port a command talks through: COM1..COM9 as the window names them, or, for this run only, a
// serial device named by its path (the stored port stays a COM name).
struct PortChoice {
    int Number = 0;     // 1..9; 0 when a device path stands in
    std::string Device; // the device path, or empty
    std::string Name() const;
};

// "COM3" (any case) or an absolute device path; nothing for anything else.
std::optional<PortChoice> ParsePortChoice(const std::string& text);

// "COM3" (any case) gives 3; nothing for anything but COM1..COM9.
std::optional<int> ParsePortName(const std::string& name);

} // namespace tp::cli
