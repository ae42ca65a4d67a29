#include "PortChoice.h"

#include "link/ConnMessages.h"

namespace tp::cli {

std::string PortChoice::Name() const {
    return Device.empty() ? PortNameOf(Number) : Device;
}

std::optional<PortChoice> ParsePortChoice(const std::string& text) {
    if (const auto number = ParsePortName(text))
        return PortChoice{*number, {}};
    if (text.size() > 1 && text[0] == '/')
        return PortChoice{0, text};
    return std::nullopt;
}

std::optional<int> ParsePortName(const std::string& name) {
    if (name.size() != 4)
        return std::nullopt;
    const std::string prefix = name.substr(0, 3);
    if ((prefix != "COM" && prefix != "com") || name[3] < '1' || name[3] > '9')
        return std::nullopt;
    return name[3] - '0';
}

} // namespace tp::cli
