#pragma once

#include "app/ScannerCommands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp::app {

// What a download brings: the header's texts as the window keeps them, and the formatted lines.
struct DownloadResult {
    std::string SerialNumber;          // cut to 8 characters, every ';' read as 'K'
    std::string UserID;                // cut to 8 characters
    std::string DownloadText;          // every line followed by "\r"
    std::vector<std::uint8_t> Records; // the record bytes as received
};

// The "Data Download" button from the port check on: the port must be open (message 1 otherwise), a model
// chosen; the port is reopened, the scanner told whether to erase its memory afterwards, and the memory
// fetched in the Communication dialog and formatted by the settings. Nothing when the download did not
// happen or failed (its message has been shown).
std::optional<DownloadResult> RunDownload(TConn& conn, const SettingsModel& model, bool deleteAfterDownload,
                                          const ModelCheck& checkModel);

} // namespace tp::app
