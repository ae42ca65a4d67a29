#include "typing/KeyboardBackend.h"

#include "settings/DebugLog.h"
#include "typing/KeyboardBackendFactory.h"
#include "typing/RecordingKeyboardBackend.h"

#include <cstdio>
#include <memory>

namespace tp {
namespace {

KeyboardBackend* installedBackend = nullptr;

KeyboardBackend& defaultBackend() {
    static const std::unique_ptr<KeyboardBackend> backend = []() -> std::unique_ptr<KeyboardBackend> {
        std::string error;
        if (auto keyboard = OpenKeyboardBackend("auto", error)) {
            DebugWrite("Keyboard mode types through " + keyboard->Name());
            return keyboard;
        }
        std::fprintf(stderr, "tallyport: keystrokes go nowhere: %s\n", error.c_str());
        DebugWrite("Keyboard mode types nowhere: " + error);
        return std::make_unique<RecordingKeyboardBackend>([](const RecordedKeyEvent&) {}, "none");
    }();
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
