#include "typing/KeyboardBackendFactory.h"

#include "typing/RecordingKeyboardBackend.h"
#include "typing/x11/X11KeyboardBackend.h"
#ifdef TALLYPORT_WAYLAND_TYPING
#include "typing/portal/PortalKeyboardBackend.h"
#include "typing/wayland/WaylandKeyboardBackend.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace tp {
namespace {

std::unique_ptr<KeyboardBackend> openWayland(std::string& error) {
#ifdef TALLYPORT_WAYLAND_TYPING
    return WaylandKeyboardBackend::Open(error);
#else
    error = "this build cannot type into Wayland applications";
    return nullptr;
#endif
}

std::unique_ptr<KeyboardBackend> openPortal(std::string& error) {
#ifdef TALLYPORT_WAYLAND_TYPING
    return PortalKeyboardBackend::Open(QDBusConnection::sessionBus(), error);
#else
    error = "this build cannot type through the desktop portal";
    return nullptr;
#endif
}

// Whether the session's desktop portal offers keyboard access (no consent asked yet).
bool portalOffered() {
#ifdef TALLYPORT_WAYLAND_TYPING
    const char* display = std::getenv("WAYLAND_DISPLAY");
    QDBusConnection bus = QDBusConnection::sessionBus();
    return display && *display && PortalKeyboardBackend::Offered(bus);
#else
    return false;
#endif
}

} // namespace

const char* KeyboardBackendNames() {
    return "auto, x11, wayland, portal or print";
}

bool IsKeyboardBackendName(const std::string& name) {
    return name == "auto" || name == "x11" || name == "wayland" || name == "portal" || name == "print";
}

std::string KeyboardBackendTitle(const std::string& name) {
    static const struct {
        const char* name;
        const char* title;
    } titles[] = {{"x11", "X11"},
                  {"wayland", "the Wayland virtual keyboard"},
                  {"portal", "the desktop portal"},
                  {"print", "standard output (print)"},
                  {"none", "nothing"}};
    for (const auto& entry : titles)
        if (name == entry.name)
            return entry.title;
    return name;
}

std::unique_ptr<KeyboardBackend> OpenKeyboardBackend(const std::string& name, std::string& error) {
    if (name == "x11")
        return X11KeyboardBackend::Open(nullptr, error);
    if (name == "wayland")
        return openWayland(error);
    if (name == "portal")
        return openPortal(error);
    if (name == "auto") {
        // A Wayland session's own applications first (its compositor's virtual keyboard, else the desktop
        // portal of GNOME and KDE); X11 for an X session, or XWayland alone.
        std::string waylandError;
        if (auto wayland = openWayland(waylandError))
            return wayland;
        if (portalOffered()) {
            std::string portalError;
            if (auto portal = openPortal(portalError))
                return portal;
            waylandError += "; " + portalError;
        }
        std::string x11Error;
        if (auto x11 = X11KeyboardBackend::Open(nullptr, x11Error))
            return x11;
        error = x11Error + "; " + waylandError;
        return nullptr;
    }
    if (name == "print") {
        return std::make_unique<RecordingKeyboardBackend>([](const RecordedKeyEvent& event) {
            std::printf("%s %u\n", (event.flags & KeyEventKeyUp) ? "up" : "down", event.vk);
            std::fflush(stdout); // a watcher of a running wedge sees each key at once
        });
    }
    error = "unknown keyboard back end '" + name + "' (" + KeyboardBackendNames() + ")";
    return nullptr;
}

} // namespace tp
