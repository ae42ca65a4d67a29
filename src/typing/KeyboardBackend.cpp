#include "typing/KeyboardBackend.h"

#include "settings/DebugLog.h"
#include "typing/KeyboardBackendFactory.h"
#include "typing/RecordingKeyboardBackend.h"

#include <cstdio>
#include <memory>

namespace tp {
namespace {

KeyboardBackend* installedBackend = nullptr;

// Keys asked for while the default back end is still opening: the desktop portal waits for the user's
// consent in an event loop, in which a scan may arrive. They go nowhere, and the user is told once.
KeyboardBackend& waitingBackend() {
    static RecordingKeyboardBackend waiting(
        [](const RecordedKeyEvent&) {
            static bool told = false;
            if (told)
                return;
            told = true;
            const char* text = "keys typed while the desktop asks for consent to type go nowhere";
            std::fprintf(stderr, "tallyport: %s\n", text);
            DebugWrite(std::string("Keyboard mode: ") + text);
        },
        "none");
    return waiting;
}

std::unique_ptr<KeyboardBackend> openDefaultBackend() {
    std::string error;
    if (auto keyboard = OpenKeyboardBackend("auto", error)) {
        DebugWrite("Keyboard mode types through " + keyboard->Name());
        return keyboard;
    }
    std::fprintf(stderr, "tallyport: keystrokes go nowhere: %s\n", error.c_str());
    DebugWrite("Keyboard mode types nowhere: " + error);
    return std::make_unique<RecordingKeyboardBackend>([](const RecordedKeyEvent&) {}, "none");
}

KeyboardBackend& defaultBackend() {
    // Entering the initialisation below again while it runs would end the program.
    static bool opening = false;
    if (opening)
        return waitingBackend();
    opening = true;
    static const std::unique_ptr<KeyboardBackend> backend = openDefaultBackend();
    opening = false;
    return *backend;
}

} // namespace

KeyboardBackend& Keyboard() {
    return installedBackend ? *installedBackend : defaultBackend();
}

void SetKeyboard(KeyboardBackend* backend) {
    installedBackend = backend;
}

} // namespace tp
