#include "shell/TrayIcon.h"

#include "settings/DebugLog.h"
#include "shell/Latin1.h"

#include <QIcon>

namespace tp::shell {
namespace {

// How long a notification area may take to appear after the program: TALLYPORT_TRAY_WAIT ms (10 s).
int trayWaitMs() {
    bool ok = false;
    const int wait = qEnvironmentVariableIntValue("TALLYPORT_TRAY_WAIT", &ok);
    return ok && wait >= 0 ? wait : 10000;
}

constexpr int RetryMs = 250;

} // namespace

TrayIcon::TrayIcon(Hooks hooks) : m_hooks(std::move(hooks)) {
    m_icon.setIcon(QIcon(QStringLiteral(":/tallyport/tray-standby.svg")));
    m_icon.setToolTip(QStringLiteral("Tallyport in Standby mode"));
    const auto add = [this](const char* name, const QString& caption, const std::function<void()>& hook) {
        QAction* action = m_menu.addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [hook] {
            if (hook)
                hook();
        });
        return action;
    };
    add("TrayOpen", QStringLiteral("Open Tallyport"), m_hooks.leftClick);
    m_keyboardMode = add("TrayKeyboardMode", QStringLiteral("Keyboard Mode"), m_hooks.keyboardMode);
    m_menu.addSeparator();
    add("TrayQuit", QStringLiteral("Quit"), m_hooks.quit);
    m_icon.setContextMenu(&m_menu);
    // Double clicks and moves do nothing; a left click is a Trigger, a right click opens the menu.
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && m_hooks.leftClick)
            m_hooks.leftClick();
    });
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] { lookAgain(); });
}

bool TrayIcon::Create() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon.show();
        return true;
    }
    m_triesLeft = trayWaitMs() / RetryMs;
    m_retry.start();
    return false;
}

void TrayIcon::lookAgain() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_retry.stop();
        DebugWrite("CreateTrayIcon(): the notification area came up; OK");
        m_icon.show();
    } else if (--m_triesLeft <= 0) {
        m_retry.stop();
        if (m_hooks.noNotificationArea)
            m_hooks.noNotificationArea();
    }
}

bool TrayIcon::Set(bool keyboardMode, const std::string& tip) {
    m_icon.setIcon(QIcon(keyboardMode ? QStringLiteral(":/tallyport/tray-keyboard.svg")
                                      : QStringLiteral(":/tallyport/tray-standby.svg")));
    m_icon.setToolTip(FromLatin1(tip));
    m_keyboardMode->setEnabled(!keyboardMode); // already typing
    return m_icon.isVisible() || m_retry.isActive();
}

void TrayIcon::ShowMessage(const std::string& text) {
    m_lastMessage = text;
    if (m_icon.isVisible())
        m_icon.showMessage(QStringLiteral("Tallyport"), FromLatin1(text), QSystemTrayIcon::Warning);
}

void TrayIcon::Remove() {
    m_retry.stop();
    m_icon.hide();
}

} // namespace tp::shell
