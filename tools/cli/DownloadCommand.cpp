#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "app/Download.h"
#include "barcode/DataFileFormat.h"
#include "barcode/FormatSettings.h"
#include "link/RecordBuffer.h"
#include "settings/DebugLog.h"
#include "settings/Options.h"
#include "settings/SettingsModel.h"

#include <cstdio>
#include <fstream>

namespace tp::cli {
namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (file)
        return true;
    const auto slash = path.find_last_of('/');
    std::fprintf(stderr, "Unable to write file %s\n",
                 (slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
    return false;
}

int runDownload(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--port", "--model", "--raw", "--out", "--first-wait", OptionsFileOption},
                         {"--delete", "--text", "--binary", "--quiet"});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    int port = 0;
    if (const auto stop = ReadPortOption(parsed, "download", port))
        return *stop;
    const auto rawPath = parsed.Value("--raw");
    if (rawPath && (parsed.Has("--out") || parsed.Has("--text") || parsed.Has("--binary")))
        return UsageError("--raw writes the record buffer as it is: it takes no --out, --text or --binary");
    if (parsed.Has("--text") && parsed.Has("--binary"))
        return UsageError("choose one of --text and --binary");
    std::uint64_t firstWait = 0;
    if (const auto stop = ReadFirstWaitOption(parsed, firstWait))
        return *stop;

    SettingsModel model;
    if (!LoadScannerSettings(model, parsed))
        return ExitFailed;
    if (const auto stop = ApplyModelOption(parsed))
        return *stop;
    ScannerSession session;
    session.SetQuiet(parsed.Has("--quiet"));
    if (firstWait != 0)
        session.Conn().SetFirstByteWait(firstWait);
    DebugWrite("Button_DownloadClick();");
    if (!session.Open(port))
        return ExitFailed;
    const auto modelChosen = [] { return IsChosen(Options.ScannerModel); };
    const auto download = app::RunDownload(
        session.Conn(), model, Options.DeleteAfterDownload || parsed.Has("--delete"), modelChosen);
    if (!download)
        return ExitFailed;

    const auto outPath = parsed.Value("--out");
    std::FILE* report = stdout;
    if (rawPath) {
        if (!writeFile(*rawPath, std::string(reinterpret_cast<const char*>(DataBuf.data()), DataLen)))
            return ExitFailed;
    } else {
        const std::string data = DataFileBytes(SplitDownloadText(download->DownloadText),
                                               DataFileSettingsFromSettings(model), parsed.Has("--text"));
        if (outPath) {
            if (!writeFile(*outPath, data))
                return ExitFailed;
        } else {
            std::fwrite(data.data(), 1, data.size(), stdout);
            std::fflush(stdout);
            report = stderr; // standard output carries the data
        }
    }
    if (!parsed.Has("--quiet"))
        std::fprintf(report, "Serial number: %s\nUser ID: %s\n", download->SerialNumber.c_str(),
                     download->UserID.c_str());
    return ExitOk;
}

const CommandRegistration registration({
    "download",
    "--port COMn [--model R-4020|R-4080] [--delete] [--first-wait MS] [--options FILE] [--quiet]\n"
    "      (--raw FILE | [--out FILE] [--text|--binary])",
    "Downloads the scanner's memory (press the download button on the scanner). --raw writes the record\n"
    "      buffer as received; otherwise the records are formatted by the settings and written as the data\n"
    "      file is saved (--text leaves out control characters) to --out FILE or standard output. Prints\n"
    "      the scanner's serial number and user ID. --delete erases the scanner's memory after a complete\n"
    "      download; --first-wait limits the wait for the scanner (default 1000000 ms). Ctrl+C cancels.\n"
    "      Progress is one line on a terminal, a line every ten percent elsewhere; --quiet prints only "
    "errors.",
    runDownload,
});

} // namespace
} // namespace tp::cli
