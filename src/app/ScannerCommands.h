#pragma once

#include <functional>

namespace tp {
class SettingsModel;
class TConn;
struct ScannerInfo;
} // namespace tp

namespace tp::app {

// Makes sure a scanner model is chosen (the window asks for one); false when there is still none.
using ModelCheck = std::function<bool()>;

enum class CommandResult {
    Done,       // the scanner took the command
    NotStarted, // no model, or the port did not reopen: nothing was sent, nothing shown
    Failed,     // the exchange failed; its numbered message has been shown
};

// The Setup page's scanner commands, as their buttons run them. Each but Set Time first checks the model
// and reopens the port with the model's line settings.
CommandResult SendUserID(TConn& conn, const SettingsModel& model, const ModelCheck& checkModel);
CommandResult SendConfig(TConn& conn, const SettingsModel& model, const ModelCheck& checkModel);
// Applies the answer to the settings (a block with a wrong CRC is refused with its message and counts as
// failed); `received` sees the answer first.
CommandResult ReadConfig(TConn& conn, SettingsModel& model, const ModelCheck& checkModel,
                         const std::function<void(const ScannerInfo&)>& received = {});
// The R-4020 page's "Set Time/Config": the port is used as it is.
CommandResult SetTimeConfig(TConn& conn, const SettingsModel& model);

} // namespace tp::app
