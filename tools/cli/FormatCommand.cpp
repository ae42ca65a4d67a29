#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "app/FormatSettings.h"
#include "barcode/FormatRecords.h"
#include "settings/SettingsModel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace tp::cli {
namespace {

std::optional<ScannerModel> ModelByName(const std::string& name) {
    if (name == "none")
        return ScannerModel::None;
    return ScannerModelFromName(name);
}

bool ReadAll(std::FILE* in, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    return std::ferror(in) == 0;
}

bool ReadRecordBuffer(const std::string& file, std::vector<std::uint8_t>& bytes) {
    if (file == "-")
        return ReadAll(stdin, bytes);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "tallyport-cli: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = ReadAll(in, bytes);
    const int error = errno;
    std::fclose(in);
    if (!ok)
        std::fprintf(stderr, "tallyport-cli: cannot read %s: %s\n", file.c_str(), std::strerror(error));
    return ok;
}

bool WriteOut(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

int RunFormat(const std::vector<std::string>& words) {
    const CliArgs args(words, {"--model", "--serial", "--user-id", OptionsFileOption}, {"--wedge"});
    if (!args.Ok())
        return UsageError(args.Error());
    if (args.Positional().size() > 1)
        return UsageError("format takes at most one FILE");

    std::optional<ScannerModel> chosenModel;
    if (const auto model = args.Value("--model")) {
        chosenModel = ModelByName(*model);
        if (!chosenModel)
            return UsageError("unknown scanner model '" + *model + "' (use R-4020, R-4080 or none)");
    }

    // The stored settings, with the options file laid over them for this run.
    SettingsModel settings;
    OptionsRecord& options = settings.Opts();
    if (!LoadCommandSettings(settings, args))
        return ExitFailed;
    if (chosenModel)
        options.ScannerModel = *chosenModel;
    const OutputFormat format = app::OutputFormatFromSettings(settings);

    FormatContext context;
    context.KeyboardWedgeMode = args.Has("--wedge");
    options.KeyboardWedgeMode = context.KeyboardWedgeMode ? 1 : 0;
    // Download mode takes the identity from the download header; keyboard mode from the setup page.
    std::string& serial = context.KeyboardWedgeMode ? options.SetupSN : context.SerialNumber;
    std::string& userId = context.KeyboardWedgeMode ? options.SetupUserID : context.UserID;
    if (const auto value = args.Value("--serial"))
        serial = *value;
    if (const auto value = args.Value("--user-id"))
        userId = *value;

    std::vector<std::uint8_t> buffer;
    if (!ReadRecordBuffer(args.Positional().empty() ? "-" : args.Positional().front(), buffer))
        return ExitFailed;

    // A flushed Code 128 line is typed at once in keyboard mode: here it is a line of its own.
    bool written = true;
    const auto typeString = [&](const std::string& line) { written = WriteOut(line + "\n") && written; };
    const FormatResult result = FormatRecords(buffer, options, format, context, typeString);

    written = WriteOut(context.KeyboardWedgeMode ? result.LastLine + "\n" : result.DownloadText) && written;
    if (std::fflush(stdout) != 0 || !written) {
        std::fprintf(stderr, "tallyport-cli: cannot write the output: %s\n", std::strerror(errno));
        return ExitFailed;
    }
    if (!result.Code128Pending.empty())
        std::fprintf(stderr,
                     "tallyport-cli: the buffer ends with Code 128 text held back by FNC2 for a following "
                     "symbol; it was not output: %s\n",
                     result.Code128Pending.c_str());
    return ExitOk;
}

const CommandRegistration registration{{
    "format",
    "[--options FILE] [--model R-4020|R-4080|none] [--wedge] [--serial SN] [--user-id ID] [FILE]",
    "format a record buffer into output lines",
    "Reads a record buffer (the scanner's memory bytes as --raw writes them) from FILE or standard input "
    "and writes the lines it makes. Download mode ends every line with CR; --wedge writes the line "
    "keyboard mode would type, and a LF.\n\n"
    "--serial SN       the serial number of the download header (with --wedge: of the Setup page)\n"
    "--user-id ID      the user ID of the download header (with --wedge: of the Setup page)\n"
    "--model MODEL     R-4020, R-4080 or none instead of the stored model\n"
    "--options FILE    lay an options file over the stored settings for this run",
    RunFormat,
}};

} // namespace
} // namespace tp::cli
