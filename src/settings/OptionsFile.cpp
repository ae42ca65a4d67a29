#include "settings/OptionsFile.h"

#include "platform/FileSave.h"
#include "platform/Store.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"
#include "settings/OptionsFileFormat.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"

namespace tp {
namespace {

void ShowError(const std::string& text) {
    Ui().ShowMessage("", text, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace

bool ExportOptions(SettingsModel& model, const std::string& path) {
    model.UpdateWindowsRegistry();
    auto key = model.OpenSettingsKey(false);
    if (!key)
        return false;
    const std::string text = FormatOptionsFile(ReadAllValues(*key));
    key->Close();

    // Written whole beside the old file and renamed over it: a full disk leaves the old file as it was
    // rather than a fragment that a later load would take for a complete file.
    const FileResult saved = SaveFileReplacing(path, text);
    if (!saved.Ok()) {
        ShowError("Unable to write Options!\r\n" + path + ": " + saved.Reason());
        return false;
    }
    return true;
}

bool SaveOptions(SettingsModel& model, const std::string& chosenPath) {
    DebugWrite("Menu_File_SaveOptionsAsClick();");
    return ExportOptions(model, OptionsFileName(chosenPath));
}

bool ImportOptions(SettingsModel& model, const std::string& path) {
    const auto text = ReadOptionsFileText(path);
    if (!text) {
        ShowError("Unable to read options file!");
        return false;
    }
    const OptionsFileContent parsed = ParseOptionsFile(*text);
    if (!parsed.Valid) {
        ShowError(parsed.Error);
        return false;
    }
    auto key = model.OpenSettingsKey(true);
    if (!key) {
        ShowError("Unable to open the settings to load " + path + ": " + LastStoreProblem());
        return false;
    }
    for (const auto& value : parsed.Values)
        WriteValue(*key, value);
    return key->Close();
}

bool LoadOptions(SettingsModel& model, const std::string& path) {
    DebugWrite("Menu_File_LoadOptionsClick();");
    const bool loaded = ImportOptions(model, path);
    model.ReadWindowsRegistry();
    return loaded;
}

} // namespace tp
