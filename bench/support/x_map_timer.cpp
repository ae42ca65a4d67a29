// Times how long an X client takes to put a window on screen, from the map events themselves rather than
// by polling. There is no window manager on the benchmark's display, so the only windows that change
// parent are tray icons docking into the notification area.
//   x_map_timer icon PROGRAM [ARGS...]  start PROGRAM; print "MS ICON_WINDOW PID" once its icon is docked
//                                       and viewable (PROGRAM keeps running)
//   x_map_timer click WINDOW NAME       left-click the middle of WINDOW; print MS once a top-level window
//                                       titled NAME is viewable
//   x_map_timer close NAME              ask the window titled NAME to close, as a window manager does;
//                                       print MS once it is unmapped
// Each waits at most TIMEOUT_MS (10 s) and fails with status 1 after that.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int TimeoutMs = 10000;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Windows vanish while we look at them; a failed request about one of them is no fault here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

void watch(Display* display, Window window) {
    XSelectInput(display, window, StructureNotifyMask | SubstructureNotifyMask);
}

// Watches the whole tree, so windows the notification area creates later are seen as they come.
void watchTree(Display* display, Window window) {
    watch(display, window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        watchTree(display, children[i]);
    if (children)
        XFree(children);
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::string title(Display* display, Window window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

// Qt keeps an unmapped 1x1 group leader with the same title beside the real window.
Window viewableTopLevelNamed(Display* display, const std::string& name) {
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i)
        if (title(display, children[i]) == name && viewable(display, children[i]))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

// Waits for the next event until `deadline`; false on timeout.
bool nextEvent(Display* display, XEvent& event, double deadline) {
    while (!XPending(display)) {
        const double left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

int waitIcon(Display* display, char** program) {
    const Window root = DefaultRootWindow(display);
    watchTree(display, root);
    XSync(display, False);
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        dup2(STDERR_FILENO, STDOUT_FILENO); // our stdout carries only the figure
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    Window icon = 0;
    XEvent event{};
    while (nextEvent(display, event, start + TimeoutMs)) {
        Window mapped = 0;
        if (event.type == CreateNotify) {
            watch(display, event.xcreatewindow.window);
        } else if (event.type == ReparentNotify && event.xreparent.parent != root) {
            icon = event.xreparent.window;
            watch(display, icon);
            // It may have been mapped before we watched it.
            if (viewable(display, icon))
                mapped = icon;
        } else if (event.type == MapNotify) {
            mapped = event.xmap.window;
        }
        if (icon && (mapped == icon || (mapped && viewable(display, icon)))) {
            std::printf("%.2f 0x%lx %d\n", nowMs() - start, icon, static_cast<int>(pid));
            return 0;
        }
    }
    std::fprintf(stderr, "x_map_timer: no tray icon within %d ms\n", TimeoutMs);
    return 1;
}

int clickAndWait(Display* display, Window target, const std::string& name) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, target, &attributes)) {
        std::fprintf(stderr, "x_map_timer: no window 0x%lx\n", target);
        return 1;
    }
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, target, root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
    XSelectInput(display, root, SubstructureNotifyMask);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    const double start = nowMs();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    XEvent event{};
    while (nextEvent(display, event, start + TimeoutMs)) {
        if (event.type == MapNotify && title(display, event.xmap.window) == name) {
            std::printf("%.2f\n", nowMs() - start);
            return 0;
        }
    }
    std::fprintf(stderr, "x_map_timer: no window \"%s\" within %d ms\n", name.c_str(), TimeoutMs);
    return 1;
}

int closeAndWait(Display* display, const std::string& name) {
    const Window window = viewableTopLevelNamed(display, name);
    if (!window) {
        std::fprintf(stderr, "x_map_timer: no window \"%s\" on screen\n", name.c_str());
        return 1;
    }
    XSelectInput(display, window, StructureNotifyMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    const double start = nowMs();
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
    XEvent event{};
    while (nextEvent(display, event, start + TimeoutMs)) {
        if (event.type == UnmapNotify && event.xunmap.window == window) {
            std::printf("%.2f\n", nowMs() - start);
            return 0;
        }
    }
    std::fprintf(stderr, "x_map_timer: \"%s\" did not close within %d ms\n", name.c_str(), TimeoutMs);
    return 1;
}

int usage() {
    std::fputs("usage: x_map_timer icon PROGRAM [ARGS...] | click WINDOW NAME | close NAME\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x_map_timer: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string mode = argv[1];
    int status = 0;
    if (mode == "icon")
        status = waitIcon(display, argv + 2);
    else if (mode == "click" && argc == 4)
        status = clickAndWait(display, std::strtoul(argv[2], nullptr, 0), argv[3]);
    else if (mode == "close" && argc == 3)
        status = closeAndWait(display, argv[2]);
    else
        status = usage();
    std::fflush(stdout);
    // The started program keeps running; closing the connection does not touch it.
    XCloseDisplay(display);
    return status;
}
