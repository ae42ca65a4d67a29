#include "CliCommand.h"
#include "common/Version.h"
#include "settings/DebugLog.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

void printHelp() {
    std::printf(
        "Usage: tallyport-cli COMMAND [ARGUMENTS]\n"
        "       tallyport-cli --help | --version\n\n"
        "Downloads, formats and configures R-4020 and R-4080 memory scanners from the command line.\n"
        "Serial ports are named COM1..COM9; $TALLYPORT_PORTS may name a folder of links COMn to devices.\n\n"
        "Commands:\n");
    auto commands = tp::cli::Commands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& command : commands)
        std::printf("  %s %s\n      %s\n", command.name.c_str(), command.synopsis.c_str(),
                    command.summary.c_str());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return tp::cli::UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp();
        return tp::cli::ExitOk;
    }
    if (args[0] == "--version") {
        std::printf("%s\n", tp::ProductVersion);
        return tp::cli::ExitOk;
    }

    const auto& commands = tp::cli::Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.name == args[0]; });
    if (command == commands.end())
        return tp::cli::UsageError("unknown command '" + args[0] + "'");
    if (args.size() > 1 && (args[1] == "--help" || args[1] == "-h")) {
        std::printf("Usage: tallyport-cli %s %s\n%s\n", command->name.c_str(), command->synopsis.c_str(),
                    command->summary.c_str());
        return tp::cli::ExitOk;
    }

    // The log is opened at start as the desktop program does, so a support trace covers the command line too.
    tp::DebugOpen();
    tp::DebugWriteBanner();
    if (!tp::DebugStartError().empty()) {
        std::fprintf(stderr, "DEBUG ERROR: %s\n", tp::DebugStartError().c_str());
        return tp::cli::ExitFailed;
    }
    tp::DebugSetFatal();
    const int status = command->run({args.begin() + 1, args.end()});
    tp::DebugClose();
    return status;
}
