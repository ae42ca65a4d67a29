#include "typing/KeyboardBackend.h"

#include "typing/RecordingKeyboardBackend.h"
#include "typing/x11/X11KeyboardBackend.h"

#include <cstdio>
#include <memory>

namespace tp {
namespace {

KeyboardBackend* installedBackend = nullptr;

KeyboardBackend& defaultBackend() {
    static const std::unique_ptr<KeyboardBackend> backend = []() -> std::unique_ptr<KeyboardBackend> {
        std::string error;
        if (auto x11 = X11KeyboardBackend::Open(nullptr, error))
            return x11;
        std::fprintf(stderr, "tallyport: keystrokes go nowhere: %s\n", error.c_str());
        return std::make_unique<RecordingKeyboardBackend>([](const RecordedKeyEvent&) {});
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
