#include "ScannerCommandOptions.h"

#include "CliCommand.h"

#include <charconv>

namespace tp::cli {

std::optional<int> ReadPortOption(const CliArgs& parsed, const std::string& command, PortChoice& port) {
    if (!parsed.Positional().empty())
        return UsageError("unexpected argument '" + parsed.Positional().front() + "'");
    const auto portName = parsed.Value("--port");
    if (!portName)
        return UsageError(command + " needs --port COMn (or a device path such as /dev/ttyUSB0)");
    const auto choice = ParsePortChoice(*portName);
    if (!choice)
        return UsageError("--port takes COM1..COM9 or a device path such as /dev/ttyUSB0, not '" + *portName +
                          "'");
    port = *choice;
    return std::nullopt;
}

std::optional<int> ReadFirstWaitOption(const CliArgs& parsed, std::uint64_t& firstWait) {
    firstWait = 0;
    if (const auto text = parsed.Value("--first-wait")) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), firstWait);
        if (error != std::errc() || end != text->data() + text->size() || firstWait == 0)
            return UsageError("--first-wait takes milliseconds, not '" + *text + "'");
    }
    return std::nullopt;
}

std::optional<int> ReadModelOption(const CliArgs& parsed, std::optional<ScannerModel>& model) {
    model.reset();
    if (const auto modelName = parsed.Value("--model")) {
        model = ScannerModelFromName(*modelName);
        if (!model)
            return UsageError("--model takes R-4020 or R-4080, not '" + *modelName + "'");
    }
    return std::nullopt;
}

std::optional<int> RequireScannerModel(const OptionsRecord& options) {
    if (!IsChosen(options.ScannerModel))
        return UsageError("no scanner model chosen: give --model R-4020 or --model R-4080");
    return std::nullopt;
}

std::optional<int> ApplyModelOption(const CliArgs& parsed, OptionsRecord& options) {
    std::optional<ScannerModel> model;
    if (const auto stop = ReadModelOption(parsed, model))
        return stop;
    if (model)
        options.ScannerModel = *model;
    return RequireScannerModel(options);
}

} // namespace tp::cli
