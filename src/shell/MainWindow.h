#pragma once

#include "app/Form1View.h"
#include "settings/ControlId.h"
#include "shell/SettingsBinder.h"

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace tp {
class SettingsModel;
class TConn;
} // namespace tp

namespace tp::app {
class TForm1;
}

namespace tp::shell {

class AboutBox;
class ConnDialog;
class HelpWindow;
class ModelDialog;
class TrayIcon;

// The main window "Tallyport" with its pages, menus and status line, the tray icon and the small windows:
// a view of the settings model (through the binder) and of the window's logic (TForm1), which it calls
// for every button, menu entry and window event.
class MainWindow final : public QMainWindow, public app::Form1View {
public:
    MainWindow(SettingsModel& model, TConn& conn);
    ~MainWindow() override;

    // Connects the window's events to the logic; before any of them can arrive.
    void SetForm(app::TForm1* form);

    // Form1View.
    void ShowWindow() override;
    void HideWindow() override;
    bool WindowVisible() const override;
    void SetCaption(const std::string& caption) override;
    void SetStatus(std::uint32_t colour, const std::string& text) override;
    void SetPortStatus(bool open) override;
    void SetDataLines(const std::vector<std::string>& lines) override;
    void SetModelPicture(ScannerModel model) override;
    void ProcessEvents() override;
    bool CreateTrayIcon() override;
    bool SetTrayIcon(bool keyboardMode, const std::string& tip) override;
    void RemoveTrayIcon() override;
    void ShowTrayMessage(const std::string& text) override;
    void ShowModelDialog() override;
    void ShowAbout() override;
    bool ShowHelpTopic(const std::string& path, HelpTopic topic) override;
    void Quit() override;

    // The window logic's handler each button and list calls: a click, a list's choice.
    struct Handler {
        ControlId Control;
        void (app::TForm1::*Call)();
    };
    static const std::vector<Handler>& Handlers();

    // The help topic of the focused control, or of the nearest control around it that has one.
    HelpTopic FocusedHelpTopic() const;
    const TrayIcon& Tray() const { return *m_tray; }
    bool QuitRequested() const { return m_quitRequested; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildMenus();
    void connectButtons();
    // The pages are built when the window is first shown, not at start: a start at logon shows only the
    // tray icon, and building every page first would delay it several times over.
    void buildPages();
    void showStatus();
    void placeWindow();

    SettingsModel& m_model;
    TConn& m_conn;
    app::TForm1* m_form = nullptr;
    SettingsBinder m_binder;
    QTabWidget* m_pages = nullptr;
    QWidget* m_configuration = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_portStatus = nullptr;
    QPlainTextEdit* m_data = nullptr;
    std::unique_ptr<AboutBox> m_about;
    std::unique_ptr<ModelDialog> m_modelDialog;
    std::unique_ptr<ConnDialog> m_connDialog;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<HelpWindow> m_help;
    bool m_quitRequested = false;
    bool m_statusShowsHint = false;
    // What the window shows, kept while its pages are not built yet.
    std::uint32_t m_statusColour = app::ColourWindowText;
    std::string m_statusText;
    std::optional<bool> m_portOpen;
    std::vector<std::string> m_dataLines;
    ScannerModel m_modelPicture = ScannerModel::None;
};

} // namespace tp::shell
