// The floor for the tray program's start: a bare Qt program with one tray icon and nothing else.
#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QSystemTrayIcon icon(QIcon(QStringLiteral(":/tallyport/tray-standby.svg")));
    icon.show();
    return QApplication::exec();
}
