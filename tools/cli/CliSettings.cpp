#include "CliSettings.h"

#include "settings/SettingsForRun.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {

void PrintMessage(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    std::fprintf(stderr, "tallyport-cli: %s\n", plain.c_str());
}

bool LoadCommandSettings(SettingsModel& model, const CliArgs& args) {
    const auto problem = LoadSettingsForRun(model, args.Value(OptionsFileOption).value_or(""));
    if (problem)
        PrintMessage(*problem);
    return !problem;
}

} // namespace tp::cli
