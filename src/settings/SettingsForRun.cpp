#include "settings/SettingsForRun.h"

#include "settings/MemoryStoreKey.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"

#include <memory>

namespace tp {

std::optional<std::string> LoadSettingsForRun(SettingsModel& model, const std::string& optionsFile) {
    std::optional<std::string> problem;
    if (!optionsFile.empty()) {
        const auto text = ReadOptionsFileText(optionsFile);
        if (!text) {
            problem = "Unable to read options file!";
        } else {
            const OptionsFileContent parsed = ParseOptionsFile(*text);
            if (!parsed.Valid) {
                problem = parsed.Error;
            } else {
                auto stored = model.OpenSettingsKey(false);
                auto values = MemoryValues(stored ? ReadAllValues(*stored) : KeyValueList());
                MemoryStoreKey overlay(values);
                for (const auto& value : parsed.Values)
                    WriteValue(overlay, value);
                model.UseMemoryStore(values);
            }
        }
    }
    model.ReadWindowsRegistry();
    model.RefreshOptions();
    return problem;
}

} // namespace tp
