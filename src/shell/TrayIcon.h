#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <string>

namespace tp::shell {

// The notification-area icon with its two pictures and tips. Only a left click acts. At logon the panel
// may come up after the program: while there is no notification area it looks again for a while, and
// reports when none came.
class TrayIcon final : public QObject {
public:
    struct Hooks {
        std::function<void()> leftClick;
        std::function<void()> noNotificationArea;
    };
    explicit TrayIcon(Hooks hooks);

    // Shows the standby icon; false when there is no notification area yet (it is looked for again).
    bool Create();
    bool Set(bool keyboardMode, const std::string& tip);
    void Remove();
    bool Visible() const { return m_icon.isVisible(); }

private:
    void lookAgain();

    Hooks m_hooks;
    QSystemTrayIcon m_icon;
    QTimer m_retry;
    int m_triesLeft = 0;
};

} // namespace tp::shell
