#include "CliArgs.h"
#include "CliCommand.h"
#include "ScannerSession.h"
#include "StoredLinkSettings.h"
#include "link/RecordBuffer.h"
#include "settings/DebugLog.h"
#include "settings/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

namespace tp::cli {
namespace {

bool writeRecordBuffer(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(DataBuf.data()), DataLen);
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "Unable to write file %s\n", path.c_str());
    return false;
}

int runDownload(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--port", "--model", "--raw", "--first-wait"}, {"--delete"});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    if (!parsed.Positional().empty())
        return UsageError("unexpected argument '" + parsed.Positional().front() + "'");
    const auto portName = parsed.Value("--port");
    if (!portName)
        return UsageError("download needs --port COMn");
    const auto port = ParsePortName(*portName);
    if (!port)
        return UsageError("--port takes COM1..COM9, not '" + *portName + "'");
    const auto rawPath = parsed.Value("--raw");
    if (!rawPath)
        return UsageError("download needs --raw FILE");

    LoadStoredLinkSettings();
    if (const auto modelName = parsed.Value("--model")) {
        const auto model = ParseModelName(*modelName);
        if (!model)
            return UsageError("--model takes R-4020 or R-4080, not '" + *modelName + "'");
        Options.ScannerModel = static_cast<std::uint8_t>(*model);
    }
    if (Options.ScannerModel != 'R' && Options.ScannerModel != 'Q')
        return UsageError("no scanner model chosen: give --model R-4020 or --model R-4080");
    if (parsed.Has("--delete"))
        Options.DeleteAfterDownload = true;

    ScannerSession session;
    if (const auto firstWait = parsed.Value("--first-wait")) {
        std::uint64_t milliseconds = 0;
        const auto [end, error] =
            std::from_chars(firstWait->data(), firstWait->data() + firstWait->size(), milliseconds);
        if (error != std::errc() || end != firstWait->data() + firstWait->size())
            return UsageError("--first-wait takes milliseconds, not '" + *firstWait + "'");
        session.Conn().SetFirstByteWait(milliseconds);
    }

    DebugWrite("Button_DownloadClick();");
    if (!session.Open(*port))
        return ExitFailed;
    TConn& conn = session.Conn();
    if (!conn.Reconnect() || !conn.ScannerCmd('L'))
        return ExitFailed;
    if (!writeRecordBuffer(*rawPath))
        return ExitFailed;

    std::string serialNumber = conn.GetSerialNumber().substr(0, 8);
    std::replace(serialNumber.begin(), serialNumber.end(), ';', 'K');
    std::printf("Serial number: %s\nUser ID: %s\n", serialNumber.c_str(),
                conn.GetUserID().substr(0, 8).c_str());
    return ExitOk;
}

const CommandRegistration registration({
    "download",
    "--port COMn [--model R-4020|R-4080] [--delete] --raw FILE [--first-wait MS]",
    "Downloads the scanner's memory (press the download button on the scanner) and writes the record "
    "buffer to FILE; prints the scanner's serial number and user ID. --delete erases the scanner's "
    "memory after a complete download; --first-wait limits the wait for the scanner (default 1000000 ms).",
    runDownload,
});

} // namespace
} // namespace tp::cli
