#include "CliCommand.h"

#include <cstdio>

namespace tp::cli {
namespace {

std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

} // namespace

CommandRegistration::CommandRegistration(CliCommand command) {
    registry().push_back(std::move(command));
}

const std::vector<CliCommand>& Commands() {
    return registry();
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tallyport-cli: %s\nTry 'tallyport-cli --help'.\n", message.c_str());
    return ExitUsage;
}

} // namespace tp::cli
