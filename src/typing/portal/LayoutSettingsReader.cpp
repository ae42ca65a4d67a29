#include "typing/portal/LayoutSettingsReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tp {
namespace {

constexpr int gsettingsWaitMs = 10'000;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> fileText(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One key of GNOME's input source settings as `gsettings get` prints it; nullopt with the reason in `error`.
std::optional<std::string> gnomeInputSetting(const char* key, std::string& error) {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.input-sources"), QString::fromUtf8(key)});
    if (!gsettings.waitForFinished(gsettingsWaitMs)) {
        error = "gsettings: " + gsettings.errorString().toStdString();
        gsettings.kill();
        gsettings.waitForFinished();
        return std::nullopt;
    }
    if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0) {
        error = "gsettings: " + QString::fromUtf8(gsettings.readAllStandardError()).trimmed().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed().toStdString();
}

} // namespace

LayoutSettings ReadLayoutSettings() {
    LayoutSettings settings;
    settings.currentDesktop = environment("XDG_CURRENT_DESKTOP").value_or("");
    if (settings.currentDesktop.find("GNOME") != std::string::npos) {
        settings.gnomeSources = gnomeInputSetting("sources", settings.gnomeError);
        if (settings.gnomeSources) {
            std::string ignored; // without these the configured order decides, with XKB's default options
            settings.gnomeMruSources = gnomeInputSetting("mru-sources", ignored);
            settings.gnomeXkbOptions = gnomeInputSetting("xkb-options", ignored);
        }
    }
    if (settings.currentDesktop.find("KDE") != std::string::npos) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        settings.kxkbrc = fileText(config.toStdString() + "/kxkbrc");
    }
    settings.environmentLayout = environment("XKB_DEFAULT_LAYOUT");
    settings.environmentVariant = environment("XKB_DEFAULT_VARIANT");
    settings.environmentModel = environment("XKB_DEFAULT_MODEL");
    settings.environmentOptions = environment("XKB_DEFAULT_OPTIONS");
    settings.consoleKeyboard = fileText("/etc/default/keyboard");
    return settings;
}

} // namespace tp
