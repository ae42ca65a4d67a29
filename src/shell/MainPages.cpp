#include "shell/MainPages.h"

#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/keymap/KeyMapPanel.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

QPushButton* newButton(ControlId name, const char* caption, const std::string& hint = {}) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    SetControlName(button, name);
    button->setAccessibleName(QString::fromLatin1(caption));
    SetHint(button, hint);
    return button;
}

QComboBox* newList(ControlId name, const char* accessibleName, const std::string& hint) {
    auto* list = new QComboBox;
    SetControlName(list, name);
    list->setAccessibleName(QString::fromLatin1(accessibleName));
    SetHint(list, hint);
    return list;
}

QWidget* page(ControlId name, const char* caption, HelpTopic helpTopic) {
    auto* widget = new QWidget;
    SetControlName(widget, name);
    widget->setAccessibleName(QString::fromLatin1(caption));
    if (helpTopic != HelpTopic::None)
        SetHelpTopic(widget, helpTopic);
    return widget;
}

QGroupBox* portGroup() {
    auto* ports =
        newList(ControlId::ComboBox_Port, "Port",
                "Choose port to which scanner is connected here! Close window to make port available "
                "to other applications.");
    SetHelpTopic(ports, HelpTopic::PortAndModel);
    QPushButton* check = newButton(ControlId::Button_CheckPorts, "check ports",
                                   "Click here to detect which serial ports are available on your computer.");
    SetHelpTopic(check, HelpTopic::CheckPorts);
    auto* status = new QLabel;
    SetControlName(status, ControlId::Label_PortStatus);
    status->setAccessibleName(QStringLiteral("Port status"));
    auto* models = newList(ControlId::ComboBox_ScannerModel, "Scanner model",
                           "Choose which scanner model you are using.");
    SetHelpTopic(models, HelpTopic::PortAndModel);
    // A combo box is heard by its current item; its label, tied to it as its buddy, says what it is for.
    const auto labelFor = [](QWidget* input, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setBuddy(input);
        return label;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(ports, "&Port:"), 0, 0);
    grid->addWidget(ports, 0, 1);
    grid->addWidget(status, 0, 2);
    grid->addWidget(check, 0, 3);
    grid->addWidget(labelFor(models, "Scanner &model:"), 1, 0);
    grid->addWidget(models, 1, 1, 1, 3);
    return NewGroup("Communication Port / Scanner", grid);
}

QGroupBox* modeGroup() {
    auto* column = new QVBoxLayout;
    const struct {
        ControlId name;
        const char* caption;
        const char* hint;
        HelpTopic topic;
    } modes[] = {
        {ControlId::RadioButton_SetupDownloadOnly, "Download Only",
         "Select this option to disable scanner for use with keyboard mode. Only download can be used to get "
         "data.",
         HelpTopic::DownloadOnly},
        {ControlId::RadioButton_SetupKeyboardOnly, "Keyboard Only",
         "Select this option to disable storing barcodes in the scanner. Only keyboard wedge simulation will "
         "be "
         "enabled.",
         HelpTopic::KeyboardMode},
        {ControlId::RadioButton_SetupAuto, "Automatic Detection",
         "Select this option for auto mode. Scanner will only store barcodes that were not received by PC as "
         "key "
         "strokes.",
         HelpTopic::AutomaticDetection},
    };
    std::vector<QRadioButton*> buttons;
    for (const auto& mode : modes) {
        QRadioButton* button = NewRadioButton(mode.name, mode.caption, mode.hint, CaptionColour::Blue);
        SetHelpTopic(button, mode.topic);
        column->addWidget(button);
        buttons.push_back(button);
    }
    MakeExclusive({buttons[0], buttons[1], buttons[2]});
    return NewGroup("Communication Mode", column);
}

QGroupBox* informationGroup() {
    auto* form = new QFormLayout;
    QLineEdit* userId =
        NewLineEdit(ControlId::Edit_SetupUserID, "User ID:", 8,
                    "Enter User ID for scanner in this field. To update in scanner, please click "
                    "'Send User ID' !");
    form->addRow(NewLabel("User ID:", CaptionColour::Blue), userId);
    QLineEdit* serial = NewLineEdit(ControlId::Edit_SetupSN, "S/N:", 8);
    serial->setReadOnly(true);
    form->addRow(NewLabel("S/N:"), serial);
    QLineEdit* firmware = NewLineEdit(ControlId::Edit_SetupFirmware, "Firmware:", 4);
    firmware->setReadOnly(true);
    form->addRow(NewLabel("Firmware:"), firmware);
    form->addRow(newButton(ControlId::Button_SendUserID, "Send User ID",
                           "Click here to update the User ID stored in the scanner. Requires scanner to be "
                           "connected."));
    return NewGroup("Scanner Information", form);
}

QGroupBox* configurationGroup() {
    auto* column = new QVBoxLayout;
    column->addWidget(
        newButton(ControlId::Button_SendConfig, "Send Config",
                  "Click here to update the configuration stored in the scanner. Requires scanner "
                  "to be connected."));
    column->addWidget(
        newButton(ControlId::Button_ReadConfig, "Read Config",
                  "Click here to get the configuration and information from the scanner. Requires "
                  "scanner to be connected."));
    column->addStretch();
    return NewGroup("Scanner Configuration", column);
}

} // namespace

QWidget* NewSetupPage() {
    QWidget* setup = page(ControlId::TabSheet_Setup, "Setup", HelpTopic::None);
    auto* grid = new QGridLayout(setup);
    grid->addWidget(portGroup(), 0, 0);
    grid->addWidget(modeGroup(), 0, 1);
    grid->addWidget(informationGroup(), 1, 0);
    grid->addWidget(configurationGroup(), 1, 1);
    grid->addWidget(
        NewNote("Change of configuration settings in blue requires to update the scanner configuration. "
                "Please use \"Send Config\" and \"Send User ID\" buttons.",
                CaptionColour::Blue),
        2, 0, 1, 2);
    grid->addWidget(
        newButton(ControlId::Button2, "DEBUG QUIT",
                  "!! FOR DEBUGGING PURPOSES ONLY !! THIS BUTTON DOES NOT EXIST WHEN PROGRAM IS NOT "
                  "RUNNING IN DEBUG MODE !!"),
        3, 1, Qt::AlignRight);
    return setup;
}

QWidget* NewDownloadPage() {
    QWidget* download = page(ControlId::TabSheet_Download, "Download", HelpTopic::DownloadPage);
    QPushButton* button = newButton(ControlId::Button_Download, "Data Download");
    QCheckBox* deleteAfter = NewCheckBox(ControlId::CheckBox_DownloadDeleteMemory, "delete after download");
    auto* data = new QPlainTextEdit;
    SetControlName(data, ControlId::Memo_Data);
    data->setAccessibleName(QStringLiteral("Downloaded data"));
    data->setReadOnly(true);
    data->setLineWrapMode(QPlainTextEdit::NoWrap);
    data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(deleteAfter);
    row->addStretch();
    auto* column = new QVBoxLayout(download);
    column->addLayout(row);
    column->addWidget(data);
    return download;
}

QWidget* NewKeyboardPage(SettingsModel& model) {
    QWidget* keyboard = page(ControlId::TabSheet_Keyboard, "Keyboard", HelpTopic::KeyboardPage);
    QPushButton* button = newButton(ControlId::Button_KBWedge, "Keyboard Mode");
    SetHelpTopic(button, HelpTopic::KeyboardMode);
    auto* column = new QVBoxLayout(keyboard);
    column->addWidget(button, 0, Qt::AlignLeft);
    column->addWidget(CreateKeyMapPanel(model, keyboard));
    return keyboard;
}

QWidget* NewR4020Page(const std::function<void()>& showFieldSetup) {
    QWidget* r4020 = page(ControlId::TabSheet_R4020, "R-4020", HelpTopic::R4020Page);
    auto* timeStamp = new QVBoxLayout;
    QRadioButton* stampOn =
        NewRadioButton(ControlId::RadioButton_TimeStampEnable, "Enable",
                       "Select this option to add the date/time information to every barcode scan in "
                       "R-4020's memory.",
                       CaptionColour::Green);
    QRadioButton* stampOff = NewRadioButton(ControlId::RadioButton_TimeStampDisable, "Disable",
                                            "Select this option to disable the Time Stamp feature of R-4020.",
                                            CaptionColour::Green);
    MakeExclusive({stampOn, stampOff});
    timeStamp->addWidget(stampOn);
    timeStamp->addWidget(stampOff);
    QGroupBox* formats = NewRadioGroup(
        "Date / Time Format",
        {{ControlId::RadioButton_TimeStampMDY, "MMDDYY",
          "Select here to set date/time format to short date, only digits."},
         {ControlId::RadioButton_TimeStampMDYhm, "MMDDYYhhmm",
          "Select here to set date/time format to short date, short time, only digits."},
         {ControlId::RadioButton_TimeStamphms, "hhmmss",
          "Select here to set date/time format to long time, only digits."},
         {ControlId::RadioButton_TimeStamphm, "hhmm",
          "Select here to set date/time format to short time, only digits."},
         {ControlId::RadioButton_TimeStampMDYhms, "MMDDYYhhmmss",
          "Select here to set date/time format to short date, long time, only digits."},
         {ControlId::RadioButton_TimeStampDT, "MM/DD/YY hh:mm:ss",
          "Select here to set date/time format to short date, long time, including slashes, space and "
          "colons."}});
    auto* deleteButton = new QVBoxLayout;
    QRadioButton* deleteOn = NewRadioButton(
        ControlId::RadioButton_DeleteButtonEnable, "Enable",
        "Select this option to enable the delete functions for scanner button.", CaptionColour::Green);
    QRadioButton* deleteOff = NewRadioButton(
        ControlId::RadioButton_DeleteButtonDisable, "Disable",
        "Select this option to disable the delete functions for scanner button.", CaptionColour::Green);
    MakeExclusive({deleteOn, deleteOff});
    deleteButton->addWidget(deleteOn);
    deleteButton->addWidget(deleteOff);
    QGroupBox* deleteGroup = NewGroup("Scanner Delete Button", deleteButton);
    SetHelpTopic(deleteGroup, HelpTopic::DeleteAfterDownload);
    QCheckBox* wakeup =
        NewCheckBox(ControlId::CheckBox_R4020Wakeup, "automatic download",
                    "If this option is checked, you will not need to press the 'Fn' button on the "
                    "scanner for downloads and configuration communication.",
                    CaptionColour::Green);
    SetHelpTopic(wakeup, HelpTopic::R4020Wakeup);
    QPushButton* setTime =
        newButton(ControlId::Button_R4020SetTime, "Set Time/Config",
                  "Click here to synchronize scanner time with PC system time and update Time Stamp "
                  "Enable/Disable and Delete Button Enable/Disable.");

    auto* link =
        new QLabel(QStringLiteral("<a href=\"#fields\" style=\"color:#ff0000\">Please click here</a> "
                                  "<a href=\"#fields\" style=\"color:#ff0000\">for Field Setup!</a>"));
    link->setObjectName(QStringLiteral("Label90"));
    link->setAccessibleName(QStringLiteral("Please click here for Field Setup!"));
    QObject::connect(link, &QLabel::linkActivated, link, [showFieldSetup] { showFieldSetup(); });

    auto* grid = new QGridLayout;
    grid->addWidget(NewGroup("Time Stamp", timeStamp), 0, 0);
    grid->addWidget(formats, 0, 1, 2, 1);
    grid->addWidget(deleteGroup, 1, 0);
    grid->addWidget(wakeup, 2, 0);
    grid->addWidget(setTime, 2, 1);
    grid->addWidget(
        NewNote("Please check if Time/Date is selected in Field Setup to have it in downloaded data!",
                CaptionColour::Red),
        3, 0, 1, 2);
    grid->addWidget(link, 4, 0, 1, 2);
    grid->addWidget(
        NewNote("Change of configuration settings in green requires to update the scanner time / "
                "configuration setting. Please make sure your PC system time is correct, then use the "
                "\"Set Time/Config\" button.",
                CaptionColour::Green),
        5, 0, 1, 2);
    auto* column = new QVBoxLayout(r4020);
    column->addWidget(NewGroup("Communicate R-4020 Configuration", grid));
    return r4020;
}

} // namespace tp::shell
