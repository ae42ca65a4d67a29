#include "settings/ControlId.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tp {

std::optional<ControlId> ControlIdOf(std::string_view name) {
    const auto found = std::find(ControlNameTable.begin(), ControlNameTable.end(), name);
    if (found == ControlNameTable.end())
        return std::nullopt;
    return static_cast<ControlId>(found - ControlNameTable.begin());
}

ControlId RequireControlId(std::string_view name) {
    if (const auto id = ControlIdOf(name))
        return *id;
    throw std::logic_error("no control is named " + std::string(name));
}

std::ostream& operator<<(std::ostream& out, ControlId id) {
    return out << ControlName(id);
}

std::array<ControlId, ControlCount> AllControls() {
    std::array<ControlId, ControlCount> ids{};
    for (std::size_t i = 0; i < ControlCount; ++i)
        ids[i] = static_cast<ControlId>(i);
    return ids;
}

} // namespace tp
