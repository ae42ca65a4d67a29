#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "DownloadOutput.h"
#include "ScannerCommandOptions.h"
#include "ScannerSession.h"
#include "app/Download.h"
#include "app/FormatSettings.h"
#include "barcode/DataFileFormat.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <cstdio>

namespace tp::cli {
namespace {

int runDownload(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--port", "--model", "--raw", "--out", "--first-wait", OptionsFileOption},
                         {"--delete", "--text", "--binary", "--quiet"});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    PortChoice port;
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
    if (const auto stop = ApplyModelOption(parsed, model.Opts()))
        return *stop;
    // The stored settings may ask for the delete as well as --delete.
    const bool deleteAfterDownload = model.Opts().DeleteAfterDownload || parsed.Has("--delete");

    IgnoreBrokenPipe();
    const DownloadOutput output(rawPath ? rawPath : parsed.Value("--out"), rawPath ? ".bin" : ".txt");
    ScannerSession session(model.Opts());
    session.Conn().SetR4020Wakeup([&model] { return model.Checked(ControlId::CheckBox_R4020Wakeup); });
    session.SetQuiet(parsed.Has("--quiet"));
    if (firstWait != 0)
        session.Conn().SetFirstByteWait(firstWait);
    DebugWrite("Button_DownloadClick();");
    if (!session.Open(port))
        return ExitFailed;
    // The scanner erases its memory inside the transaction: an output that cannot take the data must
    // stop the download before it starts.
    if (!output.CheckBeforeDownload())
        return ExitFailed;
    const auto modelChosen = [&model] { return IsChosen(model.Opts().ScannerModel); };
    const auto download = app::RunDownload(session.Conn(), model, deleteAfterDownload, modelChosen);
    if (!download)
        return session.Cancelled().value_or(ExitFailed);

    const std::string data =
        rawPath
            ? std::string(reinterpret_cast<const char*>(download->Records.data()), download->Records.size())
            : DataFileBytes(SplitDownloadText(download->DownloadText),
                            app::DataFileSettingsFromSettings(model), parsed.Has("--text"));
    if (!output.Deliver(data, deleteAfterDownload))
        return ExitFailed;
    // Standard output carries the data when no file was named.
    std::FILE* report = output.ToStandardOutput() ? stderr : stdout;
    if (!parsed.Has("--quiet") && !PrintChecked(report, "Serial number: " + download->SerialNumber +
                                                            "\nUser ID: " + download->UserID + "\n"))
        return ExitFailed;
    return ExitOk;
}

const CommandRegistration registration({
    "download",
    "--port PORT [--model R-4020|R-4080] [--delete] [--first-wait MS] [--options FILE] [--quiet] "
    "(--raw FILE | [--out FILE] [--text|--binary])",
    "download the scanner's memory into a data file",
    "Press the download button on the scanner when asked. The records are formatted by the stored "
    "settings (with --options FILE laid over them for this run) and written as the window saves the data "
    "file, to --out FILE or to standard output; the scanner's serial number and user ID are printed "
    "after them.\n\n"
    "-p, --port PORT   COM1..COM9, or a serial device such as /dev/ttyUSB0 for this run\n"
    "--model MODEL     R-4020 or R-4080 instead of the stored model\n"
    "--delete          erase the scanner's memory after a complete download\n"
    "--first-wait MS   wait at most MS milliseconds for the scanner (default 1000000)\n"
    "-o, --out FILE    write the data file to FILE\n"
    "--text            leave control characters out; --binary keeps them\n"
    "--raw FILE        write the record buffer as received instead\n"
    "-q, --quiet       print only errors\n\n"
    "Progress is one line on a terminal, a line every ten percent elsewhere. An output that cannot be "
    "written stops the download before it starts; an existing file is replaced only by a complete new "
    "one. Data that cannot be written after --delete are kept in a rescue file in the state folder, the "
    "home folder or /tmp, named in the message. Ctrl+C or SIGTERM cancels the download (status 130 or "
    "143) and leaves the scanner's memory as it was.",
    runDownload,
});

} // namespace
} // namespace tp::cli
