// tallyport-xkeyrecorder: opens a window, takes the input focus and appends every character it receives
// to a file, as the bytes of the Latin-1 text (keys that type no character, other than modifiers, as
// "<KeysymName>"). It prints "ready WINDOW-ID" once it has the focus, and "sync" for every ClientMessage it
// gets after the keys before it, so a test knows that everything typed so far has been recorded.
// With --input-method it reads keys as most plain Xlib applications do: through an input context
// (Xutf8LookupString), leaving changes of the key map to Xlib alone.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "Usage: tallyport-xkeyrecorder [--display NAME] [--input-method] --output FILE\n");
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

// The recorded bytes of one key press read through an input context: its UTF-8 text as Latin-1.
std::string textOfKeyPress(XKeyEvent& event, XIC context) {
    char buffer[64];
    KeySym keysym = NoSymbol;
    Status status = 0;
    const int length = Xutf8LookupString(context, &event, buffer, sizeof buffer - 1, &keysym, &status);
    if (status != XLookupChars && status != XLookupBoth)
        return {};
    std::string latin1;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(buffer[i]);
        if (byte < 0x80)
            latin1.push_back(static_cast<char>(byte));
        else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < length)
            latin1.push_back(static_cast<char>(((byte & 0x03) << 6) | (buffer[++i] & 0x3F)));
    }
    return latin1;
}

} // namespace

int main(int argc, char** argv) {
    const char* displayName = nullptr;
    const char* outputPath = nullptr;
    bool inputMethod = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            displayName = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            outputPath = argv[++i];
        else if (std::strcmp(argv[i], "--input-method") == 0)
            inputMethod = true;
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
    XIC context = nullptr;
    if (inputMethod) {
        std::setlocale(LC_ALL, "C.UTF-8");
        XSetLocaleModifiers("@im=none");
        XIM method = XOpenIM(display, nullptr, nullptr, nullptr);
        if (method)
            context = XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                window, XNFocusWindow, window, nullptr);
        if (!context) {
            std::fprintf(stderr, "tallyport-xkeyrecorder: no input context\n");
            return 1;
        }
    }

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
            probe.window = window;
            probe.keycode = 38;
            char buffer[8];
            if (context)
                Xutf8LookupString(context, &probe, buffer, sizeof buffer, nullptr, nullptr);
            else
                XLookupString(&probe, buffer, sizeof buffer, nullptr, nullptr);
            XSync(display, False);
            std::printf("ready %lu\n", window);
            std::fflush(stdout);
            break;
        }
        case MappingNotify:
            if (!context)
                XRefreshKeyboardMapping(&event.xmapping);
            break;
        case KeyPress: {
            const std::string text =
                context ? textOfKeyPress(event.xkey, context) : textOfKeyPress(event.xkey);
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
