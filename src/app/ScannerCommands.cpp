#include "app/ScannerCommands.h"

#include "app/ConfigSettings.h"
#include "app/ErrorMsg.h"
#include "link/TConn.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

namespace tp::app {
namespace {

struct Command {
    const char* handler; // logged on entry
    char letter;
    int errorCode; // shown when the exchange fails
    bool reopen;   // check the model and reopen the port first
};

CommandResult run(TConn& conn, const Command& command, const ModelCheck& checkModel,
                  const std::function<void(CommandArray&)>& fill) {
    DebugWrite(std::string(command.handler) + "();");
    if (command.reopen && (!checkModel() || !conn.Reconnect()))
        return CommandResult::NotStarted;
    if (fill)
        fill(conn.ConfigBlock());
    if (!conn.ScannerCmd(command.letter)) {
        ErrorMsg(command.errorCode, conn.Port());
        return CommandResult::Failed;
    }
    return CommandResult::Done;
}

} // namespace

CommandResult SendUserID(TConn& conn, const SettingsModel& model, const ModelCheck& checkModel) {
    return run(conn, {"Button_SendUserIDClick", 'U', 10, true}, checkModel, [&](CommandArray& block) {
        EncodeUserIDRecord(model.Text(ControlId::Edit_SetupUserID), block);
    });
}

CommandResult SendConfig(TConn& conn, const SettingsModel& model, const ModelCheck& checkModel) {
    return run(conn, {"Button_SendConfigClick", 'C', 9, true}, checkModel,
               [&](CommandArray& block) { BuildConfigData(model, block); });
}

CommandResult ReadConfig(TConn& conn, SettingsModel& model, const ModelCheck& checkModel,
                         const std::function<void(const ScannerInfo&)>& received) {
    const CommandResult result = run(conn, {"Button_ReadConfigClick", 'S', 11, true}, checkModel, {});
    if (result != CommandResult::Done)
        return result;
    ScannerInfo info;
    const ScannerReadback& answer = conn.Readback();
    ParseScannerInfo(std::string(answer.Info.begin(), answer.Info.end()), info);
    if (received)
        received(info);
    if (!SetConfigData(model, info)) {
        ErrorMsg(12); // the block's CRC does not match
        return CommandResult::Failed;
    }
    model.UpdateWindowsRegistry(); // the applied configuration is stored at once
    return CommandResult::Done;
}

CommandResult SetTimeConfig(TConn& conn, const SettingsModel& model) {
    return run(conn, {"Button_R4020SetTimeClick", 'T', 16, false}, {},
               [&](CommandArray& block) { EncodeClockSettings(ClockSettingsFromSettings(model), block); });
}

} // namespace tp::app
