#include "CliArgs.h"
#include "CliCommand.h"
#include "CliHelp.h"
#include "common/Version.h"
#include "settings/DebugLog.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

const tp::cli::CliCommand* findCommand(const std::string& name) {
    const auto& commands = tp::cli::Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.name == name; });
    return command == commands.end() ? nullptr : &*command;
}

int printText(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? tp::cli::ExitOk : tp::cli::ExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return tp::cli::UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() > 1 && args[0] == "help") {
            const tp::cli::CliCommand* command = findCommand(args[1]);
            if (!command)
                return tp::cli::UsageError("unknown command '" + args[1] + "'");
            return printText(tp::cli::CommandHelp(*command));
        }
        return printText(tp::cli::ProgramHelp());
    }
    if (args[0] == "--version" || args[0] == "-V")
        return printText(std::string(tp::ProductVersion) + "\n");
    if (args[0].size() > 1 && args[0][0] == '-')
        return tp::cli::UsageError("unknown option '" + args[0] + "' (a command comes first)");

    const tp::cli::CliCommand* command = findCommand(args[0]);
    if (!command)
        return tp::cli::UsageError("unknown command '" + args[0] + "'");
    const std::vector<std::string> commandArgs(args.begin() + 1, args.end());
    if (tp::cli::AsksForHelp(commandArgs))
        return printText(tp::cli::CommandHelp(*command));

    // The log is opened at start as the desktop program does, so a support trace covers the command line
    // too; but only when logging is on, as a command must run where the state folder cannot be written.
    tp::DebugOpen(tp::DebugFileUse::OnlyWhenLogging);
    tp::DebugWriteBanner();
    if (!tp::DebugStartError().empty()) {
        std::fprintf(stderr, "DEBUG ERROR: %s\n", tp::DebugStartError().c_str());
        return tp::cli::ExitFailed;
    }
    tp::DebugSetFatal(
        [](const std::string& text) { std::fprintf(stderr, "DEBUG ERROR: %s\n", text.c_str()); });
    const int status = command->run(commandArgs);
    tp::DebugClose();
    return status;
}
