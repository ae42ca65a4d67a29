#pragma once

#include "link/DownloadHeader.h"

#include <cstdint>
#include <vector>

namespace tp {

// What a complete download brought: the scanner's header as received and the record bytes.
struct ScannerDownload {
    DownloadHeader Header;
    std::vector<std::uint8_t> Records;
};

} // namespace tp
