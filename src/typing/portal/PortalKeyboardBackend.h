#pragma once

#include "typing/KeyboardBackend.h"
#include "typing/TypingPace.h"

#include <QDBusConnection>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <string>

struct xkb_context;
struct xkb_keymap;

namespace tp {

// Types through the desktop portal's RemoteDesktop (GNOME, KDE), whose compositors offer no virtual
// keyboard to applications. The user approves the keyboard access once per session; where the portal
// can keep that consent, its restore token is saved so later sessions start without asking. Keys are sent
// as keysyms, which the compositor finds in its active layout: a character that layout lacks would be
// dropped without a trace, so a line holding one is refused whole and the refusal reported. A character the
// compositor would look up on a key level it cannot reach is sent as the key that types it instead.
class PortalKeyboardBackend : public KeyboardBackend {
public:
    // True when `bus` has a desktop portal that offers RemoteDesktop.
    static bool Offered(QDBusConnection& bus);
    // Opens a remote desktop session with a keyboard on `bus` (asking the user's consent); nullptr with
    // the reason in `error` when there is no portal or the session is refused.
    static std::unique_ptr<PortalKeyboardBackend> Open(QDBusConnection bus, std::string& error);
    ~PortalKeyboardBackend() override;

    std::string Name() const override { return "portal"; }
    void BeginLine(const std::string& characters) override;
    void EndLine() override;
    bool LayoutHasCharacter(unsigned char ch) override;
    void TypeCharacter(unsigned char ch, std::uint8_t modifiers) override;
    void PressKey(Key key, std::uint8_t modifiers) override;
    std::string KeyLabel(Key key) override;
    std::string LineProblem() const override { return m_lineProblem; }

private:
    explicit PortalKeyboardBackend(QDBusConnection bus);
    bool start(std::string& error);
    bool loadLayout(std::string& error);
    void modifierKeys(std::uint8_t modifiers, bool down);
    void keysym(unsigned long keysym, bool down);
    void keycode(unsigned keycode, bool down);
    // Sends `method` with `sent` for `key` and keeps `pressed` up to date; false when the portal refused it.
    bool notify(const QString& method, int sent, unsigned long key, bool down,
                std::set<unsigned long>& pressed);
    void report(const std::string& text, const std::string& problem);

    QDBusConnection m_bus;
    QString m_session;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    std::string m_layoutDescription; // "fr, from the GNOME input source"
    // A key of the layout and the modifiers of one of its levels.
    struct KeyLevel {
        unsigned keycode = 0; // XKB's (evdev's + 8)
        bool shift = false;
        bool levelThree = false;
    };
    std::set<unsigned long> m_layoutKeysyms; // what the layout types, on any level
    std::map<unsigned long, KeyLevel>
        m_byKeycode;                     // keysyms a compositor would look up on an unreachable level
    std::set<unsigned long> m_down;      // keysyms pressed and not yet released
    std::set<unsigned long> m_codesDown; // keycodes pressed and not yet released
    bool m_lineRefused = false;          // the rest of this line types nothing
    std::string m_lineProblem;           // why the last line was refused or stopped
    TypingPace m_pace{[] {}};            // each key call returns once the portal has taken the key
};

} // namespace tp
