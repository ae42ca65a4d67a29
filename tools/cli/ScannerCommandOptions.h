#pragma once

#include "CliArgs.h"
#include "PortChoice.h"
#include "common/ScannerModel.h"
#include "settings/Options.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp::cli {

// The checks of the options every command that talks to the scanner shares. Each returns nothing to go
// on, or the exit code to stop with after the message has been printed.

// Refuses positional arguments and reads --port; COMMAND names the command when --port is missing.
std::optional<int> ReadPortOption(const CliArgs& parsed, const std::string& command, PortChoice& port);

// Reads --first-wait in milliseconds; 0 when it is not given.
std::optional<int> ReadFirstWaitOption(const CliArgs& parsed, std::uint64_t& firstWait);

// Reads --model; nothing in MODEL when it is not given.
std::optional<int> ReadModelOption(const CliArgs& parsed, std::optional<ScannerModel>& model);

// Stops unless the settings or --model have chosen a scanner model.
std::optional<int> RequireScannerModel(const OptionsRecord& options);

// Lays --model over the scanner model of `options` and stops unless a model is chosen.
std::optional<int> ApplyModelOption(const CliArgs& parsed, OptionsRecord& options);

} // namespace tp::cli
