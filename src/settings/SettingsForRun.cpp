#include "settings/SettingsForRun.h"

#include "platform/Store.h"
#include "settings/MemoryStoreKey.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"

#include <memory>

namespace tp {

std::optional<std::string> LoadSettingsForRun(SettingsModel& model, const std::string& optionsFile) {
    // Defaults in place of settings that exist but cannot be read would format with the wrong rules.
    if (auto unreadable = StoreReadProblem())
        return "The stored settings cannot be read (" + *unreadable + ")";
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
    return problem;
}

} // namespace tp
