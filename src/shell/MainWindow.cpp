#include "shell/MainWindow.h"

#include "app/TForm1.h"
#include "app/WindowPlacement.h"
#include "link/TConn.h"
#include "settings/SettingsModel.h"
#include "shell/AboutBox.h"
#include "shell/ConnDialog.h"
#include "shell/ControlWidget.h"
#include "shell/HelpWindow.h"
#include "shell/Latin1.h"
#include "shell/MainPages.h"
#include "shell/ModelDialog.h"
#include "shell/ShellResources.h"
#include "shell/TrayIcon.h"
#include "shell/pages/ConfigurationPage.h"
#include "shell/pages/PageBuilder.h"
#include "shell/pages/WrappingTabBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace tp::shell {
namespace {

QColor colourOf(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

MainWindow::MainWindow(SettingsModel& model, TConn& conn)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_model(model), m_conn(conn), m_binder(model) {
    InitResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tallyport"));
    setWindowIcon(QIcon(QStringLiteral(":/tallyport/program-icon.svg")));
    m_connDialog = std::make_unique<ConnDialog>(conn, this);
    m_conn.SetView(m_connDialog.get());
}

void MainWindow::buildPages() {
    if (m_pages)
        return;
    SettingsModel& model = m_model;
    m_pages = new QTabWidget;
    SetControlName(m_pages, ControlId::PageControl_Main);
    m_pages->setAccessibleName(QStringLiteral("Pages"));
    SetHelpTopic(m_pages, HelpTopic::Overview);
    m_pages->addTab(NewSetupPage(), QStringLiteral("Setup"));
    m_pages->addTab(NewDownloadPage(), QStringLiteral("Download"));
    m_pages->addTab(NewKeyboardPage(model), QStringLiteral("Keyboard"));
    auto* configuration = new QWidget;
    SetControlName(configuration, ControlId::TabSheet_Configuration);
    configuration->setAccessibleName(QStringLiteral("Configuration"));
    auto* configurationColumn = new QVBoxLayout(configuration);
    m_configuration = CreateConfigurationPage(model, configuration);
    configurationColumn->addWidget(m_configuration);
    m_pages->addTab(configuration, QStringLiteral("Configuration"));
    m_pages->addTab(NewR4020Page([this] { ShowFieldSetup(m_model, m_configuration); }),
                    QStringLiteral("R-4020"));

    m_status = new QLabel;
    SetControlName(m_status, ControlId::Label_Status);
    m_status->setAccessibleName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    QFont bold = m_status->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    m_status->setFont(bold);
    auto* statusPanel = new QFrame;
    statusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* statusLayout = new QVBoxLayout(statusPanel);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    statusLayout->addWidget(m_status);
    statusPanel->setMinimumHeight(2 * m_status->fontMetrics().lineSpacing() + 8);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addWidget(new WrappingTabBar(m_pages, model));
    column->addWidget(m_pages);
    column->addWidget(statusPanel);
    setCentralWidget(central);

    m_portStatus = RequireControl<QLabel>(this, ControlId::Label_PortStatus);
    m_data = RequireControl<QPlainTextEdit>(this, ControlId::Memo_Data);
    // Columns of downloaded data line up only in a fixed-pitch font.
    m_data->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    buildMenus();
    m_binder.BindTree(this);
    if (m_form)
        connectButtons();
    // What the logic showed before the pages existed.
    showStatus();
    if (m_portOpen)
        SetPortStatus(*m_portOpen);
    SetDataLines(m_dataLines);

    // Resizable from the size that fits the largest page in the desktop's font; the data display grows.
    adjustSize();
    setMinimumSize(minimumSizeHint());
    resize(sizeHint().expandedTo(QSize(529, 356)));
}

MainWindow::~MainWindow() {
    m_conn.SetView(nullptr);
}

void MainWindow::SetForm(app::TForm1* form) {
    m_form = form;
    m_tray = std::make_unique<TrayIcon>(
        TrayIcon::Hooks{[this] { m_form->TaskbarEvent(); }, [this] { m_form->TrayKeyboardModeClick(); },
                        [this] { m_form->TrayQuitClick(); }, [this] { m_form->NoNotificationArea(); }});
    if (m_pages)
        connectButtons();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, [this] { m_form->ShowHelp(FocusedHelpTopic()); });
    qApp->installEventFilter(this); // the pointer entering controls, for the status line
}

void MainWindow::buildMenus() {
    const auto add = [this](QMenu* menu, const char* name, const char* caption, HelpTopic topic,
                            void (app::TForm1::*handler)(), QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        SetHelpTopic(action, topic);
        connect(action, &QAction::triggered, this, [this, handler] { (m_form->*handler)(); });
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->installEventFilter(this); // F1 on a highlighted entry
    add(file, "Menu_File_New", "&New", HelpTopic::FileNew, &app::TForm1::Menu_File_NewClick,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(file, "Menu_File_Save", "&Save", HelpTopic::FileSave, &app::TForm1::Menu_File_SaveClick,
        QKeySequence(Qt::CTRL | Qt::Key_S));
    add(file, "Menu_File_SaveAs", "Save &As...", HelpTopic::FileSaveAs, &app::TForm1::Menu_File_SaveAsClick);
    file->addSeparator();
    add(file, "Menu_File_SaveOptionsAs", "Save Options As...", HelpTopic::FileSaveOptionsAs,
        &app::TForm1::Menu_File_SaveOptionsAsClick);
    add(file, "Menu_File_LoadOptions", "Load Options...", HelpTopic::FileLoadOptions,
        &app::TForm1::Menu_File_LoadOptionsClick);
    file->addSeparator();
    add(file, "Menu_File_Uninstall", "Uninstall Tallyport", HelpTopic::Overview,
        &app::TForm1::Menu_File_UninstallClick);
    file->addSeparator();
    add(file, "Menu_File_Exit", "&Close", HelpTopic::Overview, &app::TForm1::Menu_File_ExitClick);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->installEventFilter(this);
    add(help, "Menu_Help_Contents", "&Contents", HelpTopic::HelpContents,
        &app::TForm1::Menu_Help_ContentsClick);
    add(help, "Menu_Help_Index", "&Index", HelpTopic::HelpIndex, &app::TForm1::Menu_Help_IndexClick)
        ->setVisible(false);
    help->addSeparator();
    add(help, "Menu_Help_AboutKey", "&About...", HelpTopic::HelpAbout, &app::TForm1::Menu_Help_AboutKeyClick);
}

const std::vector<MainWindow::Handler>& MainWindow::Handlers() {
    using C = ControlId;
    using F = app::TForm1;
    static const std::vector<Handler> handlers = {
        {C::Button_CheckPorts, &F::Button_CheckPortsClick},
        {C::Button_SendUserID, &F::Button_SendUserIDClick},
        {C::Button_SendConfig, &F::Button_SendConfigClick},
        {C::Button_ReadConfig, &F::Button_ReadConfigClick},
        {C::Button_R4020SetTime, &F::Button_R4020SetTimeClick},
        {C::Button_Download, &F::Button_DownloadClick},
        {C::Button_KBWedge, &F::Button_KBWedgeClick},
        {C::Button2, &F::Button2Click},
        {C::ComboBox_Port, &F::ComboBox_PortChange},
        {C::ComboBox_ScannerModel, &F::ComboBox_ScannerModelChange},
    };
    return handlers;
}

void MainWindow::connectButtons() {
    for (const auto& [control, handler] : Handlers()) {
        QWidget* widget = RequireControlWidget(this, control);
        const auto call = [this, handler = handler] { (m_form->*handler)(); };
        if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this, call);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            // After the binder's own connection, so the model holds the choice when the handler runs.
            connect(list, &QComboBox::activated, this, call);
        else
            throw std::logic_error(std::string(ControlName(control)) + " is neither a button nor a list");
    }
}

void MainWindow::ShowWindow() {
    buildPages();
    if (!isVisible())
        placeWindow();
    show();
    raise();
    activateWindow();
}

void MainWindow::HideWindow() {
    hide();
}

bool MainWindow::WindowVisible() const {
    return isVisible();
}

void MainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(FromLatin1(caption));
}

void MainWindow::SetStatus(std::uint32_t colour, const std::string& text) {
    m_statusShowsHint = false;
    m_statusColour = colour;
    m_statusText = text;
    showStatus();
}

void MainWindow::showStatus() {
    if (!m_status)
        return;
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, m_statusColour == app::ColourWindowText
                                               ? QApplication::palette().color(QPalette::WindowText)
                                               : colourOf(m_statusColour));
    m_status->setPalette(palette);
    m_status->setText(FromLatin1(m_statusText));
    m_status->setAccessibleDescription(m_status->text()); // heard as it changes, not only seen
}

void MainWindow::SetPortStatus(bool open) {
    m_portOpen = open;
    if (!m_portStatus)
        return;
    m_portStatus->setText(open ? QStringLiteral("is open") : QStringLiteral("is closed"));
    m_portStatus->setAccessibleName(QStringLiteral("Port status: ") + m_portStatus->text());
    m_portStatus->setAccessibleDescription(m_portStatus->text());
    m_portStatus->setStyleSheet(open ? QStringLiteral("color: rgb(0,128,0);")
                                     : QStringLiteral("color: rgb(255,0,0);"));
}

void MainWindow::SetDataLines(const std::vector<std::string>& lines) {
    if (&lines != &m_dataLines)
        m_dataLines = lines;
    if (!m_data)
        return;
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += FromLatin1(lines[i]);
    }
    m_data->setPlainText(text);
    m_data->verticalScrollBar()->setValue(m_data->verticalScrollBar()->maximum());
}

void MainWindow::SetModelPicture(ScannerModel model) {
    m_modelPicture = model;
    if (m_about)
        m_about->SetModelPicture(model);
}

void MainWindow::ProcessEvents() {
    QCoreApplication::processEvents();
}

bool MainWindow::CreateTrayIcon() {
    return m_tray->Create();
}

bool MainWindow::SetTrayIcon(bool keyboardMode, const std::string& tip) {
    return m_tray->Set(keyboardMode, tip);
}

void MainWindow::RemoveTrayIcon() {
    m_tray->Remove();
}

void MainWindow::ShowTrayMessage(const std::string& text) {
    m_tray->ShowMessage(text);
}

void MainWindow::ShowModelDialog() {
    if (!m_modelDialog)
        m_modelDialog = std::make_unique<ModelDialog>(
            [this](char letter) {
                m_form->ChooseModel(ScannerModelFromLetter(static_cast<std::uint8_t>(letter)));
            },
            [this] { return IsChosen(m_model.Opts().ScannerModel); }, this);
    m_modelDialog->exec();
}

void MainWindow::ShowAbout() {
    if (!m_about) {
        m_about = std::make_unique<AboutBox>(this);
        m_about->SetModelPicture(m_modelPicture);
    }
    m_about->exec();
}

bool MainWindow::ShowHelpTopic(const std::string& path, HelpTopic topic) {
    if (!m_help)
        m_help = std::make_unique<HelpWindow>();
    return m_help->ShowTopic(path, topic);
}

void MainWindow::placeWindow() {
    std::vector<app::ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const QSize size = frameGeometry().size();
    const auto placed =
        app::KeptOnScreen({m_model.WindowLeft(), m_model.WindowTop(), size.width(), size.height()}, screens);
    move(placed.Left, placed.Top);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Only where the user sees the window counts; a hidden window's position is whatever it was shown at.
    if (isVisible())
        m_model.SetWindowPosition(x(), y());
}

void MainWindow::Quit() {
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

HelpTopic MainWindow::FocusedHelpTopic() const {
    // An open menu has the keyboard: its highlighted entry is what F1 asks about.
    if (const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        if (const QAction* entry = menu->activeAction())
            if (const HelpTopic topic = HelpTopicOf(entry); topic != HelpTopic::None)
                return topic;
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        // A page of a tab widget counts only while it is the page shown.
        if (const HelpTopic topic = HelpTopicOf(widget); topic != HelpTopic::None)
            return topic;
    }
    const QWidget* page = m_pages ? m_pages->currentWidget() : nullptr;
    const HelpTopic topic = page ? HelpTopicOf(page) : HelpTopic::None;
    return topic != HelpTopic::None ? topic : HelpTopic::Overview;
}

bool MainWindow::event(QEvent* event) {
    // Hints go to the status line, never into pop-ups.
    if (event->type() == QEvent::StatusTip) {
        if (m_form) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            m_form->DisplayHint(ToLatin1(tip));
            m_statusShowsHint = !tip.isEmpty();
        }
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A control without a hint clears a hint from the status line (a message stays), so that no hint
    // stays beside a control it is not about, such as the hint of the page around it.
    if (event->type() == QEvent::Enter && m_form) {
        if (const auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->window() == this && widget->statusTip().isEmpty() && m_statusShowsHint) {
            m_form->DisplayHint("");
            m_statusShowsHint = false;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* menu = qobject_cast<QMenu*>(watched);
        const QAction* entry = menu ? menu->activeAction() : nullptr;
        if (entry && m_form) {
            const HelpTopic topic = HelpTopicOf(entry);
            menu->close();
            m_form->ShowHelp(topic != HelpTopic::None ? topic : HelpTopic::Overview);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides the window (standby); the program goes on in the tray.
    event->ignore();
    if (m_form)
        m_form->FormClose();
}

} // namespace tp::shell
