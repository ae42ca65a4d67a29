#include "CliArgs.h"
#include "CliCommand.h"
#include "link/TConn.h"

#include <algorithm>
#include <cstdio>

namespace tp::cli {
namespace {

int runPorts(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    if (!parsed.Positional().empty())
        return UsageError("ports takes no arguments");
    TConn conn;
    std::string list = conn.CheckPorts();
    if (list.empty())
        return ExitOk;
    std::replace(list.begin(), list.end(), '\r', '\n');
    std::printf("%s\n", list.c_str());
    return ExitOk;
}

const CommandRegistration registration({
    "ports",
    "",
    "Lists the serial ports COM1..COM9 that can be opened now, one per line.",
    runPorts,
});

} // namespace
} // namespace tp::cli
