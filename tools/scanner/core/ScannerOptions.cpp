#include "ScannerOptions.h"

#include "ConfigCrc.h"
#include "MemoryFill.h"
#include "ScansFile.h"
#include "common/Hex.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace tp::scanner {

namespace {

std::string ParseNumber(const std::string& option, const std::string& text, long long low, long long high,
                        long long& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not \"" + text + "\"";
    return {};
}

std::string ParseText(const std::string& option, const std::string& text, std::size_t width,
                      std::string& target) {
    if (text.size() > width)
        return option + " holds at most " + std::to_string(width) + " characters, not \"" + text + "\"";
    for (char c : text)
        if (c < ' ' || c > '~')
            return option + " must be printable ASCII";
    target = FixedWidth(text, width);
    return {};
}

std::string ParseConfig(const std::string& text, std::string& config) {
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ':')
            digits += c;
    const auto bytes = BytesFromHex(digits);
    if (digits.size() != 32 || !bytes)
        return "--config needs 16 hexadecimal bytes, not \"" + text + "\"";
    config = *bytes;
    return {};
}

std::string ReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": cannot be read";
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return {};
}

} // namespace

std::string ParseScannerOptions(const std::vector<std::string>& arguments, ScannerOptions& options) {
    options.state.config = FactoryConfigBlock();
    const std::vector<std::string> flags = {"--no-pace",
                                            "--no-stdin",
                                            "--exit-on-eof",
                                            "--self-test",
                                            "--help",
                                            "-h",
                                            "--version",
                                            "-V",
                                            "--time-stamps",
                                            "--no-auto-download",
                                            "--scan-instead-of-request"};
    const std::vector<std::string> valued = {
        "--link",         "--model",          "--serial",          "--user-id",
        "--firmware",     "--config",         "--memory",          "--fill-bytes",
        "--baud",         "--answer-timeout", "--request-timeout", "--request-repeat",
        "--nak-retries",  "--trace",          "--bad-bcc",         "--lose-byte",
        "--repeat-block", "--silent-from",    "--hangup-at",       "--noise",
        "--script",       "--script-file"};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasValue = false;
        if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
            hasValue = true;
        }
        const bool isFlag = std::find(flags.begin(), flags.end(), option) != flags.end();
        if (!isFlag && std::find(valued.begin(), valued.end(), option) == valued.end())
            return option.starts_with("-") ? "unknown option \"" + option + "\" (see --help)"
                                           : "unexpected argument \"" + option + "\"";
        if (!isFlag && !hasValue) {
            if (i + 1 >= arguments.size())
                return option.starts_with("-") ? option + " needs a value"
                                               : "unexpected argument \"" + option + "\"";
            value = arguments[++i];
        } else if (isFlag && hasValue) {
            return option + " takes no value";
        }
        long long number = 0;
        std::string error;
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version" || option == "-V") {
            options.version = true;
        } else if (option == "--link") {
            options.linkPath = value;
        } else if (option == "--model") {
            if (value == "R-4020" || value == "R4020" || value == "R")
                options.state.model = ScannerModel::R4020;
            else if (value == "R-4080" || value == "R4080" || value == "Q")
                options.state.model = ScannerModel::R4080;
            else
                error = "--model must be R-4020 or R-4080, not \"" + value + "\"";
        } else if (option == "--serial") {
            error = ParseText(option, value, 8, options.state.serialNumber);
        } else if (option == "--user-id") {
            error = ParseText(option, value, 8, options.state.userId);
        } else if (option == "--firmware") {
            error = ParseText(option, value, 4, options.state.firmware);
        } else if (option == "--config") {
            error = ParseConfig(value, options.state.config);
        } else if (option == "--memory") {
            options.memoryFile = value;
        } else if (option == "--fill-bytes") {
            error = ParseNumber(option, value, 0, 16 * 1024 * 1024, number);
            options.fillBytes = static_cast<std::size_t>(number);
        } else if (option == "--time-stamps") {
            options.state.timeStamps = true;
        } else if (option == "--no-auto-download") {
            options.state.autoDownload = false;
        } else if (option == "--no-pace") {
            options.pace = false;
        } else if (option == "--baud") {
            error = ParseNumber(option, value, 50, 4000000, number);
            options.baud = static_cast<int>(number);
        } else if (option == "--answer-timeout") {
            error = ParseNumber(option, value, 1, 86400000, number);
            options.timings.answerTimeout = std::chrono::milliseconds(number);
        } else if (option == "--request-timeout") {
            error = ParseNumber(option, value, 1, 86400000, number);
            options.timings.requestTimeout = std::chrono::milliseconds(number);
        } else if (option == "--request-repeat") {
            error = ParseNumber(option, value, 1, 86400000, number);
            options.timings.requestRepeat = std::chrono::milliseconds(number);
        } else if (option == "--nak-retries") {
            error = ParseNumber(option, value, 0, 1000, number);
            options.timings.nakRetries = static_cast<int>(number);
        } else if (option == "--trace") {
            options.tracePath = value;
        } else if (option == "--bad-bcc" || option == "--lose-byte" || option == "--repeat-block" ||
                   option == "--silent-from" || option == "--hangup-at" || option == "--noise") {
            error = ApplyFault(options.faults, option.substr(2), value);
        } else if (option == "--scan-instead-of-request") {
            options.faults.scanInsteadOfRequest = true;
        } else if (option == "--script" || option == "--script-file") {
            std::string text = value;
            if (option == "--script-file")
                error = ReadFile(value, text);
            if (error.empty()) {
                error = ParseCommands(text, options.script);
                if (!error.empty())
                    error = option + " " + error;
            }
        } else if (option == "--no-stdin") {
            options.readStdin = false;
        } else if (option == "--exit-on-eof") {
            options.exitOnEof = true;
        } else if (option == "--self-test") {
            options.selfTest = true;
        }
        if (!error.empty())
            return error;
    }
    return {};
}

std::string PrepareMemory(ScannerOptions& options) {
    if (!options.memoryFile.empty()) {
        ScansParseResult loaded = LoadScansFile(options.memoryFile);
        if (!loaded.error.empty())
            return loaded.error;
        options.state.scans = std::move(loaded.scans);
    }
    if (options.fillBytes) {
        const std::string error = FillToRecordBytes(options.state.scans, *options.fillBytes);
        if (!error.empty())
            return "--fill-bytes: " + error;
    }
    return {};
}

const char* ScannerHelpText() {
    return R"(Usage: tallyport-scanner [OPTIONS]
A virtual R-4020 / R-4080 memory bar code scanner on a pseudo-terminal. It
prints one line "port /dev/pts/N linked at PATH" (or "port /dev/pts/N") when it
is ready, then plays the scanner's side of every exchange: download, the
commands C, U, S and T, keyboard-mode scans, the R-4020 wake-up.

Port and line:
  --link PATH             make PATH a symbolic link to the port, e.g.
                          $TALLYPORT_PORTS/COM3
  --no-pace               send at full speed instead of the model's line rate
  --baud N                pace at N baud (default: 9600 for the R-4020, 2400
                          for the R-4080)
  --trace FILE            write every byte each way: seconds, TX (to the PC) or
                          RX (from the PC), hex
  --answer-timeout MS     wait this long for each answer of the PC (default
                          10000)
  --request-timeout MS    a pressed download button waits this long for the PC
                          (default 60000)
  --request-repeat MS     ask again this often while the PC has not taken the
                          request (default 2000)
  --nak-retries N         send a refused block again at most N times (default
                          3)

Scanner:
  --model R-4020|R-4080   the model (default R-4080)
  --serial TEXT           serial number, up to 8 characters (default 00012345)
  --user-id TEXT          user ID, up to 8 characters (default blanks)
  --firmware TEXT         firmware version, up to 4 characters (default 1.05)
  --config HEX            the 16-byte configuration it holds, CRC included
                          (default: the factory block 40 06 40 01 40 06 40 06
                          C0 3F 04 00 00 00 43 4F); a wrong CRC is kept as
                          given
  --memory FILE           load the stored scans from a scans file (below)
  --fill-bytes N          add generated scans until the memory holds N record
                          bytes (32770 fills the PC's record buffer)
  --time-stamps           R-4020: stamp each stored scan with the scanner's
                          clock (the PC's clock command switches this too)
  --no-auto-download      R-4020: the wake-up bytes 55 55 do not start a
                          download by themselves

Faults (N counts the blocks the scanner sends in one exchange: 0 the request or
keyboard-mode scan, 1 the header or command answer, 2.. the data blocks, then
the end of data; the number on the line is N modulo 128; a block sent again
after a NAK goes out sound):
  --bad-bcc N             wrong check byte in block N
  --lose-byte N           block N loses one byte (its first payload byte)
  --repeat-block N        block N is sent again after its ACK
  --silent-from N         send nothing from block N on
  --hangup-at N           hang up the line instead of sending block N
  --noise HEX             send these bytes before every block
  --scan-instead-of-request   the download button sends a keyboard-mode scan
                              instead of the request

Driving:
  --script TEXT           run these commands first (separated by ';' or line
                          ends)
  --script-file FILE      the same, read from FILE
  --no-stdin              do not read commands from standard input
  --exit-on-eof           end when standard input ends (after the commands read
                          before its end)
  --self-test             run a download against an in-process client over a
                          pty of its own, print one line "self-test passed:
                          ..." or "self-test failed: ...", and end
  --help                  show this text
  --version               show the version

Commands (script or standard input, one per line or separated by ';'):
  press-download          press the download button and play the exchange the
                          PC asks for
  scan RECORD             scan a bar code in keyboard mode: one 'W' block,
                          answered by 55 55 (RECORD as a scans-file line; write
                          \x3B for a ";" inside it)
  store RECORD            add a scan to the memory (time-stamped when an R-4020
                          has time stamps on)
  wait MS                 serve the line for MS milliseconds (an R-4020 may be
                          woken meanwhile)
  fault KIND [ARG]        bad-bcc N, lose-byte N, repeat-block N, silent-from
                          N, hangup-at N, noise HEX, scan-instead-of-request,
                          or clear
  status                  print model, memory, serial number, user ID,
                          firmware, configuration, faults
  hangup                  hang up the line at once (even mid-exchange) and end
  quit                    end once the commands before it are done (SIGTERM and
                          SIGINT end at once)

Scans file (RECORD is one such line), one scan per line:
  F 0036000291452                 record letter, one blank, the data; \\ and
                                  \xHH (00..7F) escapes
  @121526103000 F 0036000291452   time-stamped scan, MMDDYYhhmmss
  hex 4B 68 28 29                 any payload as hexadecimal bytes
  # comment                       blank lines and comments are skipped
Letters: B EAN-8, E UPC-E, F EAN-13 / UPC-A, I Interleaved 2 of 5, K Code 128,
L Code 93, M Code 39, N Codabar; any other letter (but T, which marks a time
stamp) is passed on unchanged.

Lines on standard output: "port ...", "download button pressed", "download
done: N scans, M bytes, memory kept|deleted", "command C|U|S|T done[: ...]",
"scan answered", "scan not answered", "wake-up", "exchange failed: REASON",
"hangup", "status: ...", "bye". Errors go to standard error, and so does a
warning when the PC's port speed differs from the model's line rate.
Exit status: 0 after quit, hangup, end of input or a signal; 1 when the line
fails; 2 for bad arguments.
)";
}

} // namespace tp::scanner
