// tallyport-xkeyrecorder: opens a window, takes the input focus and appends every character it receives
// to a file, as the bytes of the Latin-1 text (keys that type no character, other than modifiers, as
// "<KeysymName>"). It prints "ready WINDOW-ID" once it has the focus, and "sync" for every ClientMessage it
// gets after the keys before it, so a test knows that everything typed so far has been recorded.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "Usage: tallyport-xkeyrecorder [--display NAME] --output FILE\n");
    return 2;
}

// The recorded bytes of one key press.
std::string textOfKeyPress(XKeyEvent& event) {
    char buffer[64];
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event, buffer, sizeof buffer, &keysym, nullptr);
    if (length > 0)
        return std::string(buffer, static_cast<std::size_t>(length));
    if (keysym >= 0x1000000 && keysym <= 0x10000FF)
        return std::string(1, static_cast<char>(keysym & 0xFF));
    if (keysym == NoSymbol || IsModifierKey(keysym) || keysym == XK_ISO_Level3_Shift)
        return {};
    const char* name = XKeysymToString(keysym);
    return "<" + std::string(name ? name : "?") + ">";
}

} // namespace

int main(int argc, char** argv) {
    const char* displayName = nullptr;
    const char* outputPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            displayName = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            outputPath = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0)
            return usage(), 0;
        else
            return usage();
    }
    if (!outputPath)
        return usage();
    std::FILE* output = std::fopen(outputPath, "ab");
    if (!output) {
        std::fprintf(stderr, "tallyport-xkeyrecorder: cannot open %s: %s\n", outputPath,
                     std::strerror(errno));
        return 1;
    }
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        std::fprintf(stderr, "tallyport-xkeyrecorder: cannot open the X display\n");
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 120, 0, 0, 0);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask | FocusChangeMask);
    XStoreName(display, window, "tallyport-xkeyrecorder");
    XMapRaised(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case MapNotify:
            // Without a window manager nobody else gives us the focus.
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            break;
        case FocusIn: {
            // Load the key map before the first key arrives, as toolkits do at start: Xlib reads it on
            // the first lookup and only then asks to hear of changes, so a change made just before that
            // first lookup would never reach us.
            XKeyEvent probe{};
            probe.type = KeyPress;
            probe.display = display;
            probe.keycode = 38;
            char buffer[8];
            XLookupString(&probe, buffer, sizeof buffer, nullptr, nullptr);
            XSync(display, False);
            std::printf("ready %lu\n", window);
            std::fflush(stdout);
            break;
        }
        case MappingNotify:
            XRefreshKeyboardMapping(&event.xmapping);
            break;
        case KeyPress: {
            const std::string text = textOfKeyPress(event.xkey);
            std::fwrite(text.data(), 1, text.size(), output);
            break;
        }
        case ClientMessage:
            std::fflush(output);
            std::printf("sync\n");
            std::fflush(stdout);
            break;
        default:
            break;
        }
        // Whoever watches the file sees every key as soon as no more are waiting.
        if (XPending(display) == 0)
            std::fflush(output);
    }
}
