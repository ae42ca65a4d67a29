#include "typing/KeyboardBackendFactory.h"

#include "typing/RecordingKeyboardBackend.h"
#include "typing/x11/X11KeyboardBackend.h"

#include <cstdio>

namespace tp {

std::unique_ptr<KeyboardBackend> OpenKeyboardBackend(const std::string& name, std::string& error) {
    if (name == "x11")
        return X11KeyboardBackend::Open(nullptr, error);
    if (name == "print") {
        return std::make_unique<RecordingKeyboardBackend>([](const RecordedKeyEvent& event) {
            std::printf("%s %u\n", (event.flags & KeyEventKeyUp) ? "up" : "down", event.vk);
            std::fflush(stdout); // a watcher of a running wedge sees each key at once
        });
    }
    error = "unknown keyboard back end '" + name + "' (x11 or print)";
    return nullptr;
}

} // namespace tp
