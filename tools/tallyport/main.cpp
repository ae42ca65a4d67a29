// tallyport: the tray program. Everything it does lives in the window layer and below; this file only
// puts the pieces together in the order the start needs.
#include "app/SignalNotifier.h"
#include "app/SingleInstance.h"
#include "app/TForm1.h"
#include "common/Version.h"
#include "link/TConn.h"
#include "platform/DisplayReach.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "shell/MainWindow.h"
#include "shell/QtUiService.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>

namespace {

const char* const Usage =
    "Usage: tallyport [STARTUP | DEFAULT]\n"
    "       tallyport --help | --version\n\n"
    "Links R-4020 and R-4080 memory scanners to this computer. Started with STARTUP (as the autostart entry "
    "does\n"
    "at logon) it lives in the notification area: a click on its icon opens the window. Started without a\n"
    "parameter it installs itself the first time (and goes on running in the notification area) and\n"
    "afterwards starts as at logon and shows its window; if it runs already, that program shows its window.\n"
    "A second start with STARTUP or DEFAULT changes nothing. DEFAULT starts without reading the stored\n"
    "settings and ends. The icon's right-click menu offers Open Tallyport, Keyboard Mode and Quit.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", tp::ProductVersion);
        return 0;
    }
    if (const std::string reason = tp::DisplayUnreachableReason(); !reason.empty()) {
        std::fprintf(stderr, "tallyport: %s\n", reason.c_str());
        return 1;
    }
    const std::string firstParameter = argc > 1 ? argv[1] : "";
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // closing the window only goes to standby
    QApplication::setApplicationName(QStringLiteral("Tallyport"));

    tp::app::SingleInstance instance;
    // Only a start from the applications menu asks the running program for its window: a second
    // STARTUP (a duplicate autostart entry, a script) or DEFAULT must not end its keyboard mode.
    const auto role = instance.Start(firstParameter.empty());
    tp::DebugOpen();
    tp::DebugWriteBanner();
    if (!instance.Message().empty())
        tp::DebugWrite(instance.Message());
    using Role = tp::app::SingleInstance::Role;
    if (role == Role::Second && instance.Message().empty())
        return 0; // the running program shows its window
    if (role == Role::Second || role == Role::Refused) {
        // Ending without a word would look like a start that did nothing.
        QMessageBox::critical(
            nullptr, QStringLiteral("Tallyport"),
            QString::fromStdString((role == Role::Second ? "Tallyport seems to run already, but " : "") +
                                   instance.Message()));
        return 1;
    }

    tp::SettingsModel model;
    tp::TConn conn(model.Opts());
    tp::shell::MainWindow window(model, conn);
    tp::app::TForm1 form(model, conn, window);
    window.SetForm(&form);
    tp::shell::QtUiService ui([&form](tp::HelpTopic topic) { form.ShowHelp(topic); });
    instance.Server().SetRequestHandler([&form](int number) {
        form.RemoteRequest(number);
        return number == 1000;
    });
    instance.Server().SetShowHandler([&form] { form.ShowRequest(); });
    // Logout sends SIGTERM or SIGHUP, Ctrl+C in a terminal SIGINT: each ends the program as DEBUG QUIT does.
    const tp::app::SignalNotifier sessionEnd([&form] { form.SessionEnd(); }, {SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&application, &QGuiApplication::commitDataRequest, [&form] { form.SessionEnd(); });

    if (!instance.Message().empty())
        ui.ShowMessage(
            "Tallyport",
            "Tallyport cannot take requests from other programs (a second start, a settings reload "
            "by tallyport-cli): " +
                instance.Message(),
            tp::MessageIcon::Warning, tp::MessageButtons::Ok);
    form.FormCreate(firstParameter);
    form.StartUp();
    // An end requested before the loop runs (the session ended during a start-up message) would be lost
    // in it: the loop only hears of an end while it runs.
    const int status = form.Ending() ? form.ExitStatus() : QApplication::exec();
    tp::DebugClose();
    return status;
}
