#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <string>

namespace tp::shell {

// The notification-area icon with its two pictures and tips. A left click opens the window; the context
// menu (a right click, or the menu an SNI host shows) offers the same, keyboard mode and Quit. At logon
// the panel may come up after the program: while there is no notification area it looks again for a
// while, and reports when none came.
class TrayIcon final : public QObject {
public:
    struct Hooks {
        std::function<void()> leftClick; // and "Open Tallyport"
        std::function<void()> keyboardMode;
        std::function<void()> quit;
        std::function<void()> noNotificationArea;
    };
    explicit TrayIcon(Hooks hooks);

    // Shows the standby icon; false when there is no notification area yet (it is looked for again).
    bool Create();
    bool Set(bool keyboardMode, const std::string& tip);
    void Remove();
    // A notice through the desktop's notification service (none without a notification area).
    void ShowMessage(const std::string& text);
    // The text of the last notice asked for, shown or not.
    const std::string& LastMessage() const { return m_lastMessage; }
    const QMenu& Menu() const { return m_menu; }
    bool Visible() const { return m_icon.isVisible(); }

private:
    void lookAgain();

    Hooks m_hooks;
    QMenu m_menu;
    QAction* m_keyboardMode = nullptr;
    QSystemTrayIcon m_icon;
    QTimer m_retry;
    int m_triesLeft = 0;
    std::string m_lastMessage;
};

} // namespace tp::shell
