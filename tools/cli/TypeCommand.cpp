#include "CliArgs.h"
#include "CliCommand.h"
#include "CliSettings.h"
#include "CommandLineText.h"
#include "WaylandWarning.h"
#include "common/Hex.h"
#include "settings/SettingsModel.h"
#include "typing/Keyboard.h"
#include "typing/KeyboardBackendFactory.h"

#include <cstdio>
#include <optional>

namespace tp::cli {
namespace {

// The bytes of TEXT: "\xHH" is any byte, "\\" a backslash; every other character stands for itself.
std::optional<std::string> unescape(const std::string& text, std::string& error) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes.push_back('\\');
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigitValue(text[i + 2]) >= 0 &&
                   HexDigitValue(text[i + 3]) >= 0) {
            bytes.push_back(static_cast<char>(HexDigitValue(text[i + 2]) * 16 + HexDigitValue(text[i + 3])));
            i += 3;
        } else {
            error = "bad escape at position " + std::to_string(i + 1) + " of TEXT (use \\xHH or \\\\)";
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::uint8_t> terminatorKey(const std::string& name) {
    if (name == "return")
        return 13;
    if (name == "tab")
        return 9;
    if (name == "none")
        return 0;
    return std::nullopt;
}

int runType(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"--backend", "--terminator", OptionsFileOption}, {"--function-keys"});
    if (!parsed.Ok())
        return UsageError(parsed.Error());
    if (parsed.Positional().size() != 1)
        return UsageError("type needs exactly one TEXT");
    const std::string backendName = parsed.Value("--backend").value_or("auto");
    if (!IsKeyboardBackendName(backendName))
        return UsageError("unknown back end '" + backendName + "' (" + KeyboardBackendNames() + ")");
    // Escapes are read after the decoding, so \xE9 stays the byte E9 in every locale.
    const auto decoded = CommandLineText(parsed.Positional()[0], "TEXT");
    if (!decoded)
        return ExitUsage;
    std::string error;
    const auto text = unescape(*decoded, error);
    if (!text)
        return UsageError(error);
    SettingsModel settings;
    if (!LoadCommandSettings(settings, parsed))
        return ExitFailed;
    if (const auto name = parsed.Value("--terminator")) {
        const auto key = terminatorKey(*name);
        if (!key)
            return UsageError("unknown terminator '" + *name + "' (return, tab or none)");
        settings.Opts().KBTerminator = *key;
    }
    if (parsed.Has("--function-keys"))
        settings.Opts().FunctionKeyEmulation = true;

    auto keyboard = OpenKeyboardBackend(backendName, error);
    if (!keyboard) {
        std::fprintf(stderr, "tallyport-cli: %s\n", error.c_str());
        return ExitFailed;
    }
    WarnOfWaylandSession(*keyboard);
    SetKeyboard(keyboard.get());
    TypingSession(settings.Opts()).TypeString(*text);
    SetKeyboard(nullptr);
    const bool refused = keyboard->LineFailed();
    keyboard.reset(); // X11: waits until the server has every key and gives back the keys it borrowed
    return std::ferror(stdout) || refused ? ExitFailed : ExitOk;
}

const CommandRegistration registration{CliCommand{
    "type",
    "[--backend auto|x11|wayland|portal|print] [--terminator return|tab|none] [--function-keys] [--options "
    "FILE] "
    "TEXT",
    "type TEXT as keyboard mode types a scan",
    "Types TEXT into the focused application as keyboard mode types a scan, with the stored key map, "
    "function key emulation and terminator. TEXT is read in the locale's character set and must be "
    "Latin-1; in it, \\xHH is any byte and \\\\ a backslash. A TEXT that starts with a dash follows --.\n\n"
    "--terminator KEY  return, tab or none instead of the stored terminator\n"
    "--function-keys   emulate function keys\n"
    "--options FILE    lay an options file over the stored settings for this run\n"
    "--backend NAME    wayland (native Wayland applications, on a compositor with a virtual keyboard), "
    "portal (Wayland applications on GNOME and KDE, through the desktop portal, once the user consents), "
    "x11 (X applications, the XWayland ones in a Wayland session), auto (the default: the first of these "
    "three the session offers) or print (write the key events as lines 'down VK' / 'up VK' instead)",
    runType}};

} // namespace
} // namespace tp::cli
