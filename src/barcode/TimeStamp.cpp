#include "barcode/TimeStamp.h"

namespace tp {
namespace {

// Characters `from`..`from+count-1` (0-based) of the raw stamp, or what of them exists.
std::string_view Part(std::string_view raw, std::size_t from, std::size_t count) {
    return from < raw.size() ? raw.substr(from, count) : std::string_view();
}

} // namespace

std::string FormatTimeStamp(std::string_view raw, std::uint8_t format) {
    switch (format) {
    case TimeStampDT: {
        std::string out;
        out.reserve(17);
        out.append(Part(raw, 0, 2)).append("/").append(Part(raw, 2, 2)).append("/").append(Part(raw, 4, 2));
        out.append(" ").append(Part(raw, 6, 2)).append(":").append(Part(raw, 8, 2)).append(":");
        out.append(Part(raw, 10, 2));
        return out;
    }
    case TimeStampMDYhm:
        return std::string(Part(raw, 0, 10));
    case TimeStampMDYhms:
        return std::string(Part(raw, 0, 12));
    case TimeStamphm:
        return std::string(Part(raw, 6, 4));
    case TimeStamphms:
        return std::string(Part(raw, 6, 6));
    default:
        return std::string(Part(raw, 0, 6));
    }
}

} // namespace tp
