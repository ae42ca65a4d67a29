#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <sys/types.h>

struct _XDisplay;

namespace tp::test {

// Our recording X client, running focused on a test's display; Text() is what it has received so far.
class KeyRecorder {
public:
    // How the recorder reads keys: with its own refresh of the key map on every change, or through an
    // input context as plain Xlib applications do, leaving the key map to Xlib.
    enum class Reading { OwnKeyMap, InputMethod };
    explicit KeyRecorder(const std::string& display, Reading reading = Reading::OwnKeyMap);
    ~KeyRecorder();
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    bool Ok() const { return m_window != 0; }
    // Everything received until now: every key the server handled before this call is in it.
    std::string Text();
    // Which keys the server holds down, as XQueryKeymap sees them: the keycodes, empty when none.
    std::string KeysDown();
    // Whether any Shift, Control, Alt or AltGr key is held down.
    bool AnyModifierDown();

private:
    std::optional<std::string> readLine();

    pid_t m_pid = -1;
    std::FILE* m_events = nullptr;
    std::string m_folder;
    std::string m_outputPath;
    unsigned long m_window = 0;
    _XDisplay* m_display = nullptr;
};

} // namespace tp::test
