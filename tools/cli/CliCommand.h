#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tp::cli {

// Exit codes of every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// One subcommand of tallyport-cli. A command file defines one static CommandRegistration; main()
// finds it by name, so adding a command touches no other file.
struct CliCommand {
    std::string name;
    std::string synopsis; // the arguments after the command's name
    std::string summary;  // one short line for the list of commands
    std::string details;  // for "COMMAND --help": paragraphs separated by "\n", wrapped when printed
    std::function<int(const std::vector<std::string>& args)> run;
};

struct CommandRegistration {
    explicit CommandRegistration(CliCommand command);
};

const std::vector<CliCommand>& Commands();

// Prints "tallyport-cli: <message>" and the hint to --help on standard error; returns ExitUsage.
int UsageError(const std::string& message);

} // namespace tp::cli
