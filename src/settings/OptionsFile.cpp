#include "settings/OptionsFile.h"

#include "platform/FileSave.h"
#include "platform/Store.h"
#include "settings/DebugLog.h"
#include "settings/OptionsFileFormat.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"

namespace tp {

Outcome ExportOptions(SettingsModel& model, const std::string& path) {
    model.UpdateWindowsRegistry();
    auto key = model.OpenSettingsKey(false);
    if (!key)
        return Outcome::Failed("Unable to write Options!\r\nThe settings cannot be read: " +
                               LastStoreProblem());
    const std::string text = FormatOptionsFile(ReadAllValues(*key));
    key->Close();

    // Written whole beside the old file and renamed over it: a full disk leaves the old file as it was
    // rather than a fragment that a later load would take for a complete file.
    const FileResult saved = SaveFileReplacing(path, text);
    if (!saved.Ok())
        return Outcome::Failed("Unable to write Options!\r\n" + path + ": " + saved.Reason());
    return {};
}

Outcome SaveOptions(SettingsModel& model, const std::string& chosenPath) {
    DebugWrite("Menu_File_SaveOptionsAsClick();");
    return ExportOptions(model, OptionsFileName(chosenPath));
}

Outcome ImportOptions(SettingsModel& model, const std::string& path) {
    const auto text = ReadOptionsFileText(path);
    if (!text)
        return Outcome::Failed("Unable to read options file!");
    const OptionsFileContent parsed = ParseOptionsFile(*text);
    if (!parsed.Valid)
        return Outcome::Failed(parsed.Error);
    auto key = model.OpenSettingsKey(true);
    if (!key)
        return Outcome::Failed("Unable to open the settings to load " + path + ": " + LastStoreProblem());
    for (const auto& value : parsed.Values)
        WriteValue(*key, value);
    if (!key->Close())
        return Outcome::Failed("Unable to store the settings loaded from " + path + ": " +
                               LastStoreProblem());
    return {};
}

Outcome LoadOptions(SettingsModel& model, const std::string& path) {
    DebugWrite("Menu_File_LoadOptionsClick();");
    Outcome loaded = ImportOptions(model, path);
    model.ReadWindowsRegistry();
    return loaded;
}

} // namespace tp
