#pragma once

#include "typing/KeyboardBackend.h"

#include <QDBusConnection>
#include <QString>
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
// dropped without a trace, so a line holding one is refused whole and the refusal reported.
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
    void report(const std::string& text, const std::string& problem);

    QDBusConnection m_bus;
    QString m_session;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    std::set<unsigned long> m_layoutKeysyms; // what the layout types, on any level
    std::set<unsigned long> m_down;          // keysyms pressed and not yet released
    bool m_lineRefused = false;              // the rest of this line types nothing
    std::string m_lineProblem;               // why the last line was refused or stopped
};

} // namespace tp
