// The tray program's window and logic together, in process, against a virtual scanner: the start-up paths,
// the state table and the pages' commands.
#include "app/SignalNotifier.h"
#include "app/TForm1.h"
#include "app/Uninstall.h"
#include "app/WindowPlacement.h"
#include "link/TConn.h"
#include "platform/Store.h"
#include "platform/UiService.h"
#include "settings/Autostart.h"
#include "settings/Options.h"
#include "settings/SettingsModel.h"
#include "shell/MainWindow.h"
#include "shell/QtUiService.h"
#include "shell/TrayIcon.h"
#include "shell/pages/WrappingTabBar.h"
#include "support/TempHome.h"
#include "support/VirtualScanner.h"
#include "typing/RecordingKeyboardBackend.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tp {
namespace {

// Message boxes answered from a script (OK, or the next scripted answer), file dialogs from a prepared
// choice; every box is kept.
class ScriptedUi final : public UiService {
public:
    ScriptedUi() { SetUi(this); }
    ~ScriptedUi() override { SetUi(nullptr); }
    MessageAnswer ShowMessage(const std::string&, const std::string& text, MessageIcon,
                              MessageButtons) override {
        texts.push_back(text);
        if (onShow)
            onShow(text);
        if (answers.empty())
            return MessageAnswer::Ok;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<FileAnswer> AskSaveFile(const FileQuestion&) override { return saveAs; }
    bool Showed(const std::string& part) const {
        for (const auto& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> texts;
    std::deque<MessageAnswer> answers;
    std::optional<FileAnswer> saveAs;
    std::function<void(const std::string&)> onShow; // runs while the box is "open"
};

// Serves events until `done` holds or a generous bound passes (a bound, not a timing check).
template <typename Condition> bool PumpUntil(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class TrayProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen platform has no notification area: the tray icon keeps looking for one meanwhile.
        qputenv("TALLYPORT_TRAY_WAIT", "600000");
    }
    void TearDown() override {
        form.reset();
        window.reset();
        conn.reset();
        model.reset();
        scanner.reset();
    }

    // Stored settings of an installed program with the R-4080 chosen; `edit` changes them before they are
    // saved. Without `installed`, as the command line stores them: no autostart entry.
    void Install(const std::function<void(SettingsModel&)>& edit = {}, bool installed = true) {
        SettingsModel stored;
        stored.Opts().ScannerModel = ScannerModel::R4080;
        if (installed)
            stored.SetProgramPath("/usr/bin/tallyport");
        if (edit)
            edit(stored);
        ASSERT_TRUE(stored.UpdateWindowsRegistry());
    }
    void WriteStored(const std::string& name, const std::string& text) {
        auto key = StoreKey::Open(SettingsKeyPath, true);
        key->WriteBinary(name, text);
        ASSERT_TRUE(key->Close());
    }
    void WriteStored(const std::string& name, std::uint32_t value) {
        auto key = StoreKey::Open(SettingsKeyPath, true);
        key->WriteDWord(name, value);
        ASSERT_TRUE(key->Close());
    }
    // `pace`: the scanner's line rate instead of full speed, so that a transfer takes a while.
    void StartScanner(const QStringList& pace = {"--no-pace"}) {
        const QString memory =
            QStringLiteral(TALLYPORT_SOURCE_DIR "/tools/scanner/samples/all-symbologies.scans");
        scanner =
            std::make_unique<test::VirtualScanner>(home.Ports(), 1, pace + QStringList{"--memory", memory});
        ASSERT_TRUE(scanner->Ready());
    }
    // The program as started with `parameter`, up to the first timer tick.
    void Start(const std::string& parameter) {
        model = std::make_unique<SettingsModel>();
        conn = std::make_unique<TConn>(model->Opts());
        conn->SetFirstByteWait(20000);
        window = std::make_unique<shell::MainWindow>(*model, *conn);
        form = std::make_unique<app::TForm1>(*model, *conn, *window);
        window->SetForm(form.get());
        form->FormCreate(parameter);
        form->StartUp();
        Settle(); // the first timer tick
    }
    void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    std::string PortLabel() const {
        return window->findChild<QLabel*>("Label_PortStatus")->text().toStdString();
    }
    // A box's answer when the dialog of the scanner model is shown: the R-4080 picture.
    void ChooseR4080WhenAsked() {
        QObject::connect(&m_chooser, &QTimer::timeout, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "Form_ScannerSel" && top->isVisible())
                    if (auto* button = top->findChild<QToolButton*>("SpeedButton2"))
                        button->click();
        });
        m_chooser.start(20);
    }
    QTimer m_chooser;
    // The user presses the scanner's button once the Communication dialog asks for it (the dialog has
    // reopened the port by then).
    void PressDownloadWhenAsked() {
        m_presser.disconnect();
        QObject::connect(&m_presser, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "Conn" && top->isVisible()) {
                    m_presser.stop();
                    scanner->Command("press-download");
                }
        });
        m_presser.start(20);
    }
    QTimer m_presser;

    test::TempHome home;
    ScriptedUi ui;
    std::unique_ptr<test::VirtualScanner> scanner;
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<TConn> conn;
    std::unique_ptr<shell::MainWindow> window;
    std::unique_ptr<app::TForm1> form;
};

TEST_F(TrayProgramTest, FirstRunInstallsAndGoesOnRunningWithItsWindowOpen) {
    // A fresh home, and one where the command line stored settings first: both are installation runs,
    // and the second keeps what the command line stored.
    for (const bool settingsFromTheCommandLine : {false, true}) {
        SCOPED_TRACE(settingsFromTheCommandLine ? "settings from the command line" : "fresh home");
        if (settingsFromTheCommandLine) {
            TearDown();
            ASSERT_TRUE(app::RemoveInstallation().empty());
            Install([](SettingsModel& stored) { stored.SetText(ControlId::Edit_ITFLenMin, "12"); }, false);
        } else {
            ChooseR4080WhenAsked();
        }
        ui.texts.clear();
        StartScanner();
        Start("");
        ASSERT_TRUE(PumpUntil([this] { return !ui.texts.empty(); }));
        Settle();
        EXPECT_TRUE(form->NewInstall());
        EXPECT_FALSE(window->QuitRequested());
        ASSERT_EQ(ui.texts.size(), 1u) << ui.texts.front();
        EXPECT_NE(ui.texts.front().find("now runs in the notification area"), std::string::npos);
        EXPECT_EQ(ui.texts.front().find("reboot"), std::string::npos);
        EXPECT_EQ(model->Opts().ScannerModel, ScannerModel::R4080);
        EXPECT_TRUE(window->WindowVisible());
        EXPECT_TRUE(conn->IsActive());
        EXPECT_EQ(model->Text(ControlId::Edit_ITFLenMin), settingsFromTheCommandLine ? "12" : "6");
        auto key = StoreKey::Open(SettingsKeyPath, false);
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->HasValue("RB-G-CRLF"));
        EXPECT_EQ(key->ReadBinary("VA-SCAMOD"), "Q");
        EXPECT_TRUE(AutostartInstalled());
        EXPECT_NE(test::ReadFile(AutostartEntryPath()).find(" STARTUP\n"), std::string::npos);
    }
}

TEST_F(TrayProgramTest, StartupGoesToStandbyAndTheStateTableHolds) {
    Install();
    StartScanner();
    Start("STARTUP");
    Settle();
    // Standby: window hidden, port closed, standby mode.
    EXPECT_FALSE(window->WindowVisible());
    EXPECT_FALSE(conn->IsActive());
    EXPECT_EQ(form->State(), app::TrayState::Standby);
    EXPECT_TRUE(ui.texts.empty()) << ui.texts.front();

    // Standby -> window open: the port is activated.
    form->TaskbarEvent();
    EXPECT_TRUE(window->WindowVisible());
    EXPECT_TRUE(conn->IsActive());
    EXPECT_EQ(form->State(), app::TrayState::Window);
    EXPECT_EQ(PortLabel(), "is open");
    EXPECT_TRUE(model->Control(ControlId::Button_Download).Enabled);

    // Window open -> keyboard mode: hidden, port open, the mode stored.
    form->Button_KBWedgeClick();
    EXPECT_FALSE(window->WindowVisible());
    EXPECT_TRUE(conn->IsActive());
    EXPECT_EQ(form->State(), app::TrayState::Keyboard);
    EXPECT_EQ(StoreKey::Open(SettingsKeyPath, false)->ReadDWord("Mode"), 1u);

    // Keyboard mode -> window open: the port stays open, the mode is cleared.
    form->TaskbarEvent();
    EXPECT_TRUE(window->WindowVisible());
    EXPECT_TRUE(conn->IsActive());
    EXPECT_EQ(form->State(), app::TrayState::Window);

    // Window open -> standby by the close box.
    window->close();
    EXPECT_FALSE(window->WindowVisible());
    EXPECT_FALSE(conn->IsActive());
    EXPECT_EQ(form->State(), app::TrayState::Standby);
    EXPECT_EQ(StoreKey::Open(SettingsKeyPath, false)->ReadDWord("Mode"), 0u);
}

TEST_F(TrayProgramTest, StartupReportsAPortThatIsGoneAndEndsInStandby) {
    Install();
    WriteStored("Port", std::string("COM5"));
    StartScanner();
    Start("STARTUP");
    Settle();
    EXPECT_TRUE(form->StartupError());
    EXPECT_TRUE(ui.Showed("The previously selected port (COM5) is not available at this time."));
    EXPECT_EQ(model->ComboText(ControlId::ComboBox_Port), "COM1");
    EXPECT_EQ(model->ItemIndex(ControlId::PageControl_Main), 0);
    EXPECT_FALSE(window->WindowVisible());
    EXPECT_FALSE(conn->IsActive());
}

TEST_F(TrayProgramTest, StoredKeyboardModeResumesWithAPortAndIsReportedWithout) {
    Install();
    WriteStored("Mode", 1u);
    StartScanner();
    Start("STARTUP");
    Settle();
    EXPECT_TRUE(form->StartInKeyboardMode());
    EXPECT_TRUE(form->KeyboardWedgeMode());
    EXPECT_FALSE(window->WindowVisible());
    EXPECT_TRUE(conn->IsActive());
    TearDown();

    // A start from the applications menu shows the window even so, as a tray click does.
    StartScanner();
    Start("");
    EXPECT_TRUE(PumpUntil([this] { return window->WindowVisible(); }));
    EXPECT_FALSE(form->KeyboardWedgeMode());
    EXPECT_TRUE(conn->IsActive());
    TearDown();
    WriteStored("Mode", 1u);

    // No port at all this time: the message, then standby with the keyboard mode kept for the next click.
    ui.texts.clear();
    Start("STARTUP");
    Settle();
    EXPECT_TRUE(ui.Showed("Tallyport can not run\r\nin keyboard mode (not connected to a port)"));
    EXPECT_TRUE(form->StartupError());
    EXPECT_FALSE(conn->IsActive());
    EXPECT_TRUE(form->KeyboardWedgeMode());
    form->TaskbarEvent(); // opens the window without activating a port
    EXPECT_TRUE(window->WindowVisible());
    EXPECT_FALSE(form->KeyboardWedgeMode());
}

TEST_F(TrayProgramTest, DefaultReadsNoSettingsAndEndsAtTheFirstTick) {
    Install([](SettingsModel& stored) { stored.SetText(ControlId::Edit_ITFLenMin, "12"); });
    Start("DEFAULT");
    ASSERT_TRUE(PumpUntil([this] { return window->QuitRequested(); }));
    EXPECT_EQ(model->Text(ControlId::Edit_ITFLenMin), "6");
    EXPECT_FALSE(window->Tray().Visible());
}

TEST_F(TrayProgramTest, CloseWithUnsavedDataAnsweredNoKeepsTheWindowAndThePort) {
    Install();
    StartScanner();
    Start("STARTUP");
    form->TaskbarEvent();
    PressDownloadWhenAsked();
    form->Button_DownloadClick();
    ASSERT_TRUE(form->Data().DataUnsaved()) << (ui.texts.empty() ? "" : ui.texts.back());
    EXPECT_EQ(form->Data().Lines().front(), "96385074");

    ui.answers = {MessageAnswer::No};
    window->close();
    EXPECT_TRUE(window->WindowVisible());
    EXPECT_TRUE(conn->IsActive());
    EXPECT_TRUE(ui.Showed(
        "Your downloaded data has not been saved yet. Do you really want to close without saving?"));
    ui.answers = {MessageAnswer::No};
    form->Menu_File_NewClick();
    EXPECT_TRUE(
        ui.Showed("Your downloaded data has not been saved yet. Do you really want to erase the data?"));
    EXPECT_TRUE(form->Data().DataUnsaved());

    // A folder that cannot be written: the message, and the data stay unsaved.
    ui.saveAs = FileAnswer{home.Root() + "/no such folder/data", 1};
    form->Menu_File_SaveAsClick();
    EXPECT_TRUE(ui.Showed("Unable to write file data.txt"));
    EXPECT_TRUE(form->Data().DataUnsaved());
    EXPECT_EQ(window->windowTitle().toStdString(), "Tallyport");

    // Save As writes the file, names it in the caption and clears the question.
    const std::string path = home.Root() + "/data";
    ui.saveAs = FileAnswer{path, 1};
    form->Menu_File_SaveAsClick();
    EXPECT_EQ(window->windowTitle().toStdString(), "Tallyport (" + path + ".txt)");
    const std::string bytes = test::ReadFile(path + ".txt");
    EXPECT_EQ(bytes.substr(0, 10), "96385074\r\n");
    EXPECT_EQ(bytes.back(), '\x1A');
    ui.texts.clear();
    form->Menu_File_NewClick(); // saved: cleared without a question
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_TRUE(form->Data().Lines().empty());
    window->close();
    EXPECT_FALSE(window->WindowVisible());
}

// Settings that cannot be read are neither a first run nor defaults: the reason, and the program ends
// without writing anything.
TEST_F(TrayProgramTest, UnreadableSettingsEndTheProgramWithTheReason) {
    namespace fs = std::filesystem;
    const struct {
        const char* parameter;
        std::function<void()> spoil;
        const char* reason;
    } cases[] = {
        {"STARTUP", [&] { fs::create_directories(home.StorePath()); }, "Is a directory"},
        {"", [&] { fs::create_directories(home.StorePath()); }, "Is a directory"},
        {"STARTUP", [&] { fs::create_symlink("registry.reg", home.StorePath()); }, "symbolic links"},
    };
    for (const auto& c : cases) {
        fs::remove_all(home.ConfigHome());
        fs::create_directories(home.ConfigHome() + "/tallyport");
        c.spoil();
        ui.texts.clear();
        Start(c.parameter);
        EXPECT_TRUE(form->Ending()) << c.reason;
        EXPECT_EQ(form->ExitStatus(), 1);
        ASSERT_EQ(ui.texts.size(), 1u) << ui.texts.back();
        EXPECT_NE(ui.texts[0].find("Tallyport cannot read its settings"), std::string::npos) << ui.texts[0];
        EXPECT_NE(ui.texts[0].find(c.reason), std::string::npos) << ui.texts[0];
        EXPECT_FALSE(form->NewInstall());
        EXPECT_FALSE(window->Tray().Visible());
        EXPECT_FALSE(fs::exists(AutostartEntryPath()));
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(home.StorePath())));
        TearDown();
    }
}

// The store moves a damaged file aside and goes on empty; the window tells the user where the file went.
TEST_F(TrayProgramTest, ADamagedSettingsFileIsSaidInABox) {
    Install();
    test::WriteFile(home.StorePath(), "not a settings file");
    Start("STARTUP");
    ASSERT_FALSE(ui.texts.empty());
    EXPECT_NE(ui.texts[0].find(home.StorePath() + " is damaged"), std::string::npos) << ui.texts[0];
    EXPECT_NE(ui.texts[0].find(".damaged-"), std::string::npos) << ui.texts[0];
}

// A store that takes nothing: a first run says so and installs nothing, a logon start says so and runs.
TEST_F(TrayProgramTest, SettingsThatCannotBeStoredAtStartAreSaid) {
    std::filesystem::create_directories(home.StorePath() +
                                        ".tmp"); // the save's temporary file cannot be made
    Start("");
    EXPECT_TRUE(form->Ending());
    EXPECT_EQ(form->ExitStatus(), 1);
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_NE(
        ui.texts[0].find("Tallyport cannot store its settings: cannot create " + home.StorePath() + ".tmp"),
        std::string::npos)
        << ui.texts[0];
    EXPECT_NE(ui.texts[0].find("The installation is not done"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath()));
    TearDown();

    std::filesystem::remove(home.StorePath() + ".tmp");
    Install();
    StoreKey::Open(SettingsKeyPath, false)->WriteText("A", "an older version"); // the start has to store
    std::filesystem::create_directories(home.StorePath() + ".tmp");
    ui.texts.clear();
    Start("STARTUP");
    EXPECT_FALSE(form->Ending());
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_NE(ui.texts[0].find("Changes to the settings are lost when Tallyport ends."), std::string::npos);
}

// The session ends while a start-up message is open: the program ends, no further message, no icon.
TEST_F(TrayProgramTest, SessionEndDuringAStartupMessageEndsTheProgram) {
    Install();
    WriteStored("Port", std::string("COM5"));
    ui.onShow = [this](const std::string&) { form->SessionEnd(); };
    Start("STARTUP");
    EXPECT_TRUE(form->Ending());
    EXPECT_TRUE(window->QuitRequested());
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_NE(ui.texts[0].find("(COM5) is not available"), std::string::npos);
    EXPECT_FALSE(window->Tray().Visible());
}

// Unsaved downloaded data at the end of the session go to a rescue file, named at the next start.
TEST_F(TrayProgramTest, UnsavedDataSurviveTheEndOfTheSession) {
    Install();
    StartScanner();
    Start("STARTUP");
    form->TaskbarEvent();
    PressDownloadWhenAsked();
    form->Button_DownloadClick();
    ASSERT_TRUE(form->Data().DataUnsaved());
    const std::vector<std::string> lines = form->Data().Lines();
    form->SessionEnd();
    EXPECT_TRUE(window->QuitRequested());
    TearDown();

    ui.texts.clear();
    StartScanner();
    Start("STARTUP");
    ASSERT_EQ(ui.texts.size(), 1u) << ui.texts[0];
    const std::string& message = ui.texts[0];
    const auto at = message.find(home.StateHome() + "/tallyport/tallyport-rescue-");
    ASSERT_NE(at, std::string::npos) << message;
    const std::string bytes = test::ReadFile(message.substr(at));
    EXPECT_EQ(bytes.substr(0, lines[0].size() + 2), lines[0] + "\r\n");
    EXPECT_NE(bytes.find(lines.back() + "\r\n"), std::string::npos);
    TearDown();
    ui.texts.clear();
    StartScanner();
    Start("STARTUP"); // said once
    EXPECT_TRUE(ui.texts.empty());
}

// Settings that cannot be stored when the window closes are said, not only written to standard error.
TEST_F(TrayProgramTest, SettingsThatCannotBeStoredAtCloseAreSaid) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    model->SetText(ControlId::Edit_GeneralHeader, "changed");
    std::filesystem::create_directory(home.StorePath() + ".tmp"); // the save's temporary file cannot be made
    ui.texts.clear();
    window->close();
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_NE(
        ui.texts[0].find("The settings could not be stored: cannot create " + home.StorePath() + ".tmp"),
        std::string::npos)
        << ui.texts[0];
}

// Keyboard mode ends while a scan is arriving, after its start byte was answered (the scanner has let it
// go then): every scan the scanner saw answered is typed, before the mode ends; a line lost midway is
// neither answered nor typed.
TEST_F(TrayProgramTest, EveryAnsweredScanIsTypedWhenKeyboardModeEnds) {
    const struct {
        const char* end;
        bool portLost;
    } cases[] = {{"tray click", false}, {"second start", false}, {"SIGTERM", false}, {"port lost", true}};
    for (const auto& c : cases) {
        Install();
        // Paced slowly, so that the block is still on its way when the mode ends.
        scanner = std::make_unique<test::VirtualScanner>(home.Ports(), 1, QStringList{"--baud", "600"});
        ASSERT_TRUE(scanner->Ready());
        RecordingKeyboardBackend keyboard;
        SetKeyboard(&keyboard);
        Start("STARTUP");
        const app::SignalNotifier sessionEnd([this] { form->SessionEnd(); }, {SIGTERM});
        form->TaskbarEvent();
        form->Button_KBWedgeClick();
        ASSERT_TRUE(form->KeyboardWedgeMode());

        bool ended = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ended || !conn->RxMsg.Acknowledged || !conn->Busy())
                return;
            ended = true;
            if (std::string(c.end) == "tray click")
                form->TaskbarEvent();
            else if (std::string(c.end) == "second start")
                form->ShowRequest();
            else if (std::string(c.end) == "SIGTERM")
                ::raise(SIGTERM);
            else
                scanner.reset();
        });
        watch.start(1);
        scanner->Command("scan F 0036000291452");
        ASSERT_TRUE(PumpUntil([&] { return ended && !conn->Busy(); })) << c.end;
        watch.stop();
        const bool answered = !c.portLost && scanner->WaitForLine("scan ") == "scan answered";
        int typed = 0;
        for (const auto& event : keyboard.Events())
            typed += event.vk == 13 && (event.flags & KeyEventKeyUp) == 0 ? 1 : 0;
        EXPECT_EQ(typed, answered ? 1 : 0) << c.end;
        EXPECT_EQ(answered, !c.portLost) << c.end;
        if (std::string(c.end) == "SIGTERM") {
            EXPECT_TRUE(window->QuitRequested());
        } else {
            Settle();
            EXPECT_FALSE(form->KeyboardWedgeMode()) << c.end;
        }
        SetKeyboard(nullptr);
        TearDown();
        ui.texts.clear();
    }
}

// A keyboard whose layout has no 9, refusing a line that holds one as the desktop portal's back end
// refuses a line it cannot type whole.
class KeyboardWithoutNine final : public RecordingKeyboardBackend {
public:
    KeyboardWithoutNine() : RecordingKeyboardBackend([](const RecordedKeyEvent&) {}, "portal") {}
    void BeginLine(const std::string& characters) override {
        RecordingKeyboardBackend::BeginLine(characters);
        m_problem = characters.find('9') == std::string::npos
                        ? ""
                        : "Line not typed: the keyboard layout has no key for \"9\".";
    }
    std::string LineProblem() const override { return m_problem; }

private:
    std::string m_problem;
};

TEST_F(TrayProgramTest, KeyboardModeNamesWhatTypesAndShowsALineTheKeyboardRefused) {
    Install();
    StartScanner();
    KeyboardWithoutNine keyboard;
    SetKeyboard(&keyboard);
    Start("STARTUP");
    form->TaskbarEvent();
    form->Button_KBWedgeClick();
    ASSERT_TRUE(form->KeyboardWedgeMode());
    auto* status = window->findChild<QLabel*>("Label_Status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text().toStdString(), "Keyboard mode types through the desktop portal.");
    EXPECT_EQ(window->Tray().LastMessage(), "");

    // Typed as its 12-digit UPC-A form, 036000291452: refused, which the user sees without the window.
    scanner->Command("scan F 0036000291452");
    ASSERT_TRUE(PumpUntil([&] { return !window->Tray().LastMessage().empty(); }));
    const std::string refusal = "Line not typed: the keyboard layout has no key for \"9\".";
    EXPECT_EQ(window->Tray().LastMessage(), refusal);
    EXPECT_EQ(status->text().toStdString(), refusal);
    EXPECT_TRUE(form->KeyboardWedgeMode());
    SetKeyboard(nullptr);
}

TEST_F(TrayProgramTest, SetupCommandsAndTheRemoteRequest) {
    Install();
    StartScanner();
    Start("STARTUP");
    form->TaskbarEvent();

    PressDownloadWhenAsked();
    form->Button_ReadConfigClick();
    EXPECT_EQ(model->Text(ControlId::Edit_SetupSN), "00012345");
    EXPECT_EQ(model->Text(ControlId::Edit_SetupFirmware), "1.05");

    model->SetText(ControlId::Edit_SetupUserID, "12");
    PressDownloadWhenAsked();
    form->Button_SendUserIDClick();
    EXPECT_EQ(scanner->WaitForLine("command U"), "command U done: user ID \"12      \"");

    // Another program changes a stored value; 1000 takes it over, another number does nothing.
    {
        SettingsModel other;
        other.ReadWindowsRegistry();
        other.SetText(ControlId::Edit_ITFLenMin, "12");
        ASSERT_TRUE(other.UpdateWindowsRegistry());
    }
    form->RemoteRequest(999);
    EXPECT_EQ(model->Text(ControlId::Edit_ITFLenMin), "6");
    form->RemoteRequest(1000);
    EXPECT_EQ(model->Text(ControlId::Edit_ITFLenMin), "12");
}

TEST_F(TrayProgramTest, ACheckPortsFindsThePortAndAVanishedDeviceIsSaidOnce) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    EXPECT_FALSE(model->Control(ControlId::Button_Download).Enabled);
    StartScanner();
    form->Button_CheckPortsClick();
    EXPECT_TRUE(conn->IsActive());
    EXPECT_EQ(PortLabel(), "is open");
    ui.texts.clear();

    scanner.reset(); // the adapter pulled out
    ASSERT_TRUE(PumpUntil([this] { return !ui.texts.empty(); }));
    Settle();
    EXPECT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(PortLabel(), "is closed");
    EXPECT_FALSE(model->Control(ControlId::Button_Download).Enabled);
    EXPECT_TRUE(window->WindowVisible());
}

TEST_F(TrayProgramTest, UninstallRemovesBothEntriesOrSaysWhatIsLeft) {
    struct Case {
        const char* what;
        bool unsavedData;
        std::deque<MessageAnswer> answers;
        bool entryStuck; // the autostart entry cannot be removed
        bool removed;
        const char* message;
    };
    // The cases that end the program come last: once it has ended, no modal loop runs in this process.
    const Case cases[] = {
        {"answered No", false, {MessageAnswer::No}, false, false, nullptr},
        {"unsaved data kept",
         true,
         {MessageAnswer::Yes, MessageAnswer::No},
         false,
         false,
         "Your downloaded data has not been saved yet. Do you really want to uninstall without saving?"},
        {"removed", false, {MessageAnswer::Yes}, false, true, "Tallyport is uninstalled"},
        {"entry cannot be removed",
         false,
         {MessageAnswer::Yes},
         true,
         false,
         "Still there:\r\n- the autostart entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        std::filesystem::remove_all(AutostartEntryPath());
        Install();
        StartScanner();
        Start("STARTUP");
        form->TaskbarEvent();
        if (c.unsavedData) {
            PressDownloadWhenAsked();
            form->Button_DownloadClick();
            ASSERT_TRUE(form->Data().DataUnsaved());
        }
        if (c.entryStuck) { // a folder in its place that will not go
            std::filesystem::remove(AutostartEntryPath());
            std::filesystem::create_directories(AutostartEntryPath() + "/stuck");
        }
        ui.texts.clear();
        ui.answers = c.answers;
        form->Menu_File_UninstallClick();
        EXPECT_EQ(window->QuitRequested(), c.removed || c.entryStuck);
        EXPECT_EQ(!StoreKey::Open(SettingsKeyPath, false), c.removed || c.entryStuck);
        EXPECT_EQ(AutostartInstalled(), !c.removed && !c.entryStuck);
        if (c.message) {
            EXPECT_TRUE(ui.Showed(c.message)) << ui.texts.back();
        }
        EXPECT_FALSE(ui.Showed("reboot"));
    }
}

TEST_F(TrayProgramTest, TrayMenuQuitStoresFreesThePortAndRemovesTheIcon) {
    Install();
    StartScanner();
    Start("STARTUP");
    form->TaskbarEvent();
    model->SetText(ControlId::Edit_ITFLenMin, "9");
    const auto& entries = window->Tray().Menu().actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text().toStdString(), "Open Tallyport");
    EXPECT_EQ(entries[1]->text().toStdString(), "Keyboard Mode");
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text().toStdString(), "Quit");
    entries[3]->trigger();
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_FALSE(conn->IsActive());
    EXPECT_FALSE(window->Tray().Visible());
    SettingsModel stored;
    stored.ReadWindowsRegistry();
    EXPECT_EQ(stored.Text(ControlId::Edit_ITFLenMin), "9");
}

// One thing at a time on the serial line: an event that arrives while a download runs neither reopens
// the port nor reloads the model under it; it waits for the end, or is refused with a message.
TEST_F(TrayProgramTest, EventsDuringATransferWaitForItsEnd) {
    enum class Phase { WaitingForTheScanner, BlocksFlowing };
    struct Event {
        const char* name;
        std::function<void(app::TForm1&)> send;
        bool refused; // said at once instead of run afterwards
    };
    const Event events[] = {
        {"tray click", [](app::TForm1& f) { f.TaskbarEvent(); }, false},
        {"remote request 1000", [](app::TForm1& f) { f.RemoteRequest(1000); }, false},
        {"second start", [](app::TForm1& f) { f.ShowRequest(); }, false},
        {"Load Options", [](app::TForm1& f) { f.Menu_File_LoadOptionsClick(); }, true},
        {"Keyboard Mode", [](app::TForm1& f) { f.TrayKeyboardModeClick(); }, true},
    };
    // The same download with nothing in its way.
    Install();
    StartScanner({"--baud", "19200"});
    Start("STARTUP");
    form->TaskbarEvent();
    PressDownloadWhenAsked();
    form->Button_DownloadClick();
    const std::vector<std::string> reference = form->Data().Lines();
    ASSERT_GT(reference.size(), 10u);
    for (const auto phase : {Phase::WaitingForTheScanner, Phase::BlocksFlowing}) {
        for (const auto& event : events) {
            SCOPED_TRACE(std::string(event.name) +
                         (phase == Phase::BlocksFlowing ? ", blocks flowing" : ", waiting for the scanner"));
            TearDown();
            Install();
            StartScanner({"--baud", "19200"});
            Start("STARTUP");
            form->TaskbarEvent();
            const int port = conn->Port();
            ui.texts.clear();
            bool sent = false, pressed = false;
            std::size_t heldBack = 0;
            ScannerModel modelAfterEvent = ScannerModel::None;
            QTimer probe;
            QObject::connect(&probe, &QTimer::timeout, [&] {
                QWidget* dialog = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == "Conn" && top->isVisible())
                        dialog = top;
                if (!dialog)
                    return;
                const int progress = dialog->findChild<QProgressBar*>("ProgressBar1")->value();
                const bool due =
                    phase == Phase::WaitingForTheScanner ? !pressed : progress > 0 && progress < 100;
                if (!sent && due) {
                    sent = true;
                    // Another program stores the R-4020: a reload now would switch the line's rate.
                    WriteStored("VA-SCAMOD", std::string("R"));
                    event.send(*form);
                    heldBack = form->PostponedEvents();
                    modelAfterEvent = model->Opts().ScannerModel;
                }
                if (!pressed && (sent || phase == Phase::BlocksFlowing)) {
                    pressed = true;
                    scanner->Command("press-download");
                }
            });
            probe.start(2);
            form->Button_DownloadClick();
            probe.stop();
            ASSERT_TRUE(sent);
            EXPECT_EQ(form->Data().Lines(), reference);
            EXPECT_EQ(modelAfterEvent, ScannerModel::R4080);
            EXPECT_EQ(heldBack, event.refused ? 0u : 1u);
            EXPECT_EQ(ui.Showed("Tallyport is busy with the scanner"), event.refused);
            ASSERT_TRUE(PumpUntil([this] { return form->PostponedEvents() == 0; }));
            EXPECT_FALSE(form->KeyboardWedgeMode());
            EXPECT_EQ(conn->Port(), port);
            // The reload, held back, is applied once the line is quiet.
            if (std::string(event.name) == "remote request 1000") {
                EXPECT_EQ(model->Opts().ScannerModel, ScannerModel::R4020);
            }
        }
    }
}

TEST(WindowPlacementTest, StoredPositionIsKeptOnAVisibleScreen) {
    using app::ScreenRect;
    const std::vector<ScreenRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    struct Case {
        ScreenRect stored;
        int left, top;
    };
    const Case cases[] = {
        {{220, 107, 600, 500}, 220, 107},    // where it was
        {{1500, 50, 600, 500}, 1500, 50},    // on the second screen
        {{5000, 3000, 600, 500}, 2600, 580}, // a screen since unplugged: moved onto the nearest
        {{-700, -40, 600, 500}, 0, 0},       // off the top left
    };
    for (const auto& c : cases) {
        const auto placed = app::KeptOnScreen(c.stored, screens);
        EXPECT_EQ(placed.Left, c.left) << c.stored.Left;
        EXPECT_EQ(placed.Top, c.top) << c.stored.Top;
    }
}

TEST(QtNameFiltersTest, AnyFileShowsFilesWithoutADot) {
    EXPECT_EQ(shell::QtNameFilters("Text (*.txt)|*.txt|Any file (*.*)|*.*"),
              (QStringList{"Text (*.txt)", "Any file (*)"}));
}

TEST_F(TrayProgramTest, HelpOpensInsideTheProgramAtItsTopic) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    form->ShowHelp(HelpTopic::KeyboardPage);
    auto* help = QApplication::activeWindow();
    QTextBrowser* text = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow" && top->isVisible())
            text = top->findChild<QTextBrowser*>("HelpText");
    ASSERT_TRUE(text) << (help ? help->objectName().toStdString() : "");
    EXPECT_EQ(text->source().fragment().toStdString(), "topic-305");
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(ui.texts.empty());
}

TEST_F(TrayProgramTest, AssistiveTechnologyHearsTabsAndThePortState) {
    Install();
    StartScanner();
    Start("STARTUP");
    form->TaskbarEvent();
    const auto* pages = window->findChild<QTabWidget*>("PageControl_Main");
    ASSERT_TRUE(pages);
    const auto rows = window->findChildren<shell::WrappingTabBar*>();
    ASSERT_EQ(rows.size(), 2); // the main pages and the configuration's sub-pages
    for (const auto* row : rows) {
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(const_cast<shell::WrappingTabBar*>(row));
        EXPECT_EQ(list->role(), QAccessible::PageTabList);
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* tab = list->child(i);
            EXPECT_EQ(tab->role(), QAccessible::PageTab) << tab->text(QAccessible::Name).toStdString();
            EXPECT_FALSE(tab->state().checkable);
        }
    }
    QAccessibleInterface* setup = QAccessible::queryAccessibleInterface(rows.front()->ButtonOf(0));
    EXPECT_EQ(setup->text(QAccessible::Name).toStdString(), "Setup");
    EXPECT_TRUE(setup->state().selected);
    rows.front()->ButtonOf(1)->click();
    EXPECT_FALSE(setup->state().selected);
    EXPECT_EQ(pages->currentIndex(), 1);

    // Tab reaches the page tabs before the controls of the page.
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window.get() && chain.size() < 2000;
         w = w->nextInFocusChain())
        chain.push_back(w);
    const auto at = [&chain](const QWidget* w) {
        return std::find(chain.begin(), chain.end(), w) - chain.begin();
    };
    EXPECT_LT(at(rows.front()->ButtonOf(4)), at(window->findChild<QWidget*>("ComboBox_Port")));

    auto* port = window->findChild<QLabel*>("Label_PortStatus");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(port)->text(QAccessible::Name).toStdString(),
              "Port status: is open");
    ui.texts.clear();
    scanner.reset(); // the adapter pulled out: the port is lost and said so
    ASSERT_TRUE(PumpUntil([this] { return !ui.texts.empty(); }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(port)->text(QAccessible::Name).toStdString(),
              "Port status: is closed");
}

TEST_F(TrayProgramTest, EveryControlOfTheR4020PageHasAHint) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    auto* page = window->findChild<QWidget*>("TabSheet_R4020");
    ASSERT_TRUE(page);
    const auto buttons = page->findChildren<QAbstractButton*>();
    ASSERT_GE(buttons.size(), 11);
    for (const QAbstractButton* button : buttons)
        EXPECT_FALSE(button->statusTip().isEmpty()) << button->objectName().toStdString();
}

TEST_F(TrayProgramTest, AControlWithoutAHintClearsAHintButNotAMessage) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    auto* status = window->findChild<QLabel*>("Label_Status");
    QWidget* plain = window->findChild<QWidget*>("Memo_Data"); // no hint of its own
    ASSERT_TRUE(status && plain && plain->statusTip().isEmpty());
    const auto enter = [plain] {
        QEvent entered(QEvent::Enter);
        QApplication::sendEvent(plain, &entered);
    };
    QStatusTipEvent hint(QStringLiteral("Please select a communications port"));
    QApplication::sendEvent(window.get(), &hint);
    EXPECT_EQ(status->text().toStdString(), "Please select a communications port");
    enter();
    EXPECT_EQ(status->text().toStdString(), "");
    form->DisplayStatus(app::ColourBlack, "Download complete");
    enter();
    EXPECT_EQ(status->text().toStdString(), "Download complete");
}

TEST_F(TrayProgramTest, F1OnAHighlightedMenuEntryOpensItsTopic) {
    Install();
    Start("STARTUP");
    form->TaskbarEvent();
    auto* saveAs = window->findChild<QAction*>("Menu_File_SaveAs");
    ASSERT_TRUE(saveAs);
    auto* file = qobject_cast<QMenu*>(saveAs->parent());
    ASSERT_TRUE(file);
    file->popup(window->mapToGlobal(QPoint(10, 10)));
    file->setActiveAction(saveAs);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(file, &f1);
    QTextBrowser* text = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpWindow" && top->isVisible())
            text = top->findChild<QTextBrowser*>("HelpText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->source().fragment().toStdString(), "topic-103");
    EXPECT_FALSE(file->isVisible());
}

} // namespace
} // namespace tp
