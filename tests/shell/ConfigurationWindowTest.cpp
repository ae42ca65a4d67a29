#include "settings/SettingsModel.h"
#include "shell/SettingsBinder.h"
#include "shell/editor/HeaderTrailerEditorDialog.h"
#include "shell/keymap/KeyMapPanel.h"
#include "shell/keymap/ShiftKeyDialog.h"
#include "shell/pages/ConfigurationPage.h"
#include "support/RecordingUi.h"
#include "support/TempHome.h"
#include "typing/Keyboard.h"
#include "typing/KeyboardBackend.h"
#include "typing/RecordingKeyboardBackend.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace tp::shell {
namespace {

// The main window's part in these tests: it holds the pages and keeps the last status tip.
class HostWindow : public QWidget {
public:
    QString LastStatus;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::StatusTip)
            LastStatus = static_cast<QStatusTipEvent*>(event)->tip();
        return QWidget::event(event);
    }
};

// Acts on the next modal dialog of type T once it is open; counts the dialogs met.
template <class T> void OnNextModal(int& seen, std::function<void(T*)> act) {
    QTimer::singleShot(0, [&seen, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            ++seen;
            act(dialog);
        } else if (QWidget* other = QApplication::activeModalWidget()) {
            static_cast<QDialog*>(other)->done(QDialog::Rejected);
        }
    });
}

class ConfigurationWindowTest : public ::testing::Test {
protected:
    ConfigurationWindowTest() {
        auto* row = new QHBoxLayout(&window);
        configuration = CreateConfigurationPage(model, &window);
        keyMap = CreateKeyMapPanel(model, &window);
        row->addWidget(configuration);
        row->addWidget(keyMap);
        binder.BindTree(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        tabs = window.findChild<QTabWidget*>("PageControl_Configuration");
    }

    template <class T = QWidget> T* Find(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void ShowPage(const char* name) { tabs->setCurrentWidget(Find(name)); }

    QTableWidget* Grid() { return Find<QTableWidget>("StringGrid_KeyMap"); }
    void Highlight(int code) {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualItemRect(Grid()->item(code, 0)).center());
    }
    QString KeyCell(int code) { return Grid()->item(code, 3)->text(); }

    test::TempHome home;
    test::RecordingUi ui;
    SettingsModel model;
    HostWindow window;
    SettingsBinder binder{model};
    QWidget* configuration = nullptr;
    QWidget* keyMap = nullptr;
    QTabWidget* tabs = nullptr;
};

TEST_F(ConfigurationWindowTest, F10InAHeaderFieldEditsItsTextAndOkWritesItBack) {
    QLineEdit* header = Find<QLineEdit>("Edit_GeneralHeader");
    header->setFocus();
    int editors = 0;
    OnNextModal<HeaderTrailerEditorDialog>(editors, [](HeaderTrailerEditorDialog* editor) {
        QTest::keyClicks(editor->Grid(), "0D41");
        editor->accept();
    });
    QTest::keyClick(header, Qt::Key_F10);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralHeader), "\rA");
    EXPECT_EQ(header->text(), QString("\rA"));

    // Cancel keeps the text whatever was typed; the editor shows the field's characters.
    OnNextModal<HeaderTrailerEditorDialog>(editors, [](HeaderTrailerEditorDialog* editor) {
        EXPECT_EQ(editor->Grid()->item(0, 1)->text(), "41");
        EXPECT_EQ(editor->Grid()->item(1, 0)->text(),
                  QString::fromUtf8("'\u240D'")); // CR shown as its symbol
        QTest::keyClicks(editor->Grid(), "42");
        editor->reject();
    });
    QTest::keyClick(header, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralHeader), "\rA");
}

TEST_F(ConfigurationWindowTest, F10ElsewhereDoesNothing) {
    model.SetChecked(ControlId::CheckBox_GeneralBarcodeID, true);
    for (const char* name : {"Edit_UPCABarcodeID", "Edit_Code39LenMin"}) {
        ShowPage(name == std::string("Edit_UPCABarcodeID") ? "TabSheet_UPCA" : "TabSheet_Code39");
        QLineEdit* field = Find<QLineEdit>(name);
        field->setText("X");
        field->setFocus();
        int editors = 0;
        OnNextModal<HeaderTrailerEditorDialog>(editors,
                                               [](HeaderTrailerEditorDialog* editor) { editor->reject(); });
        QTest::keyClick(field, Qt::Key_F10);
        QApplication::processEvents();
        EXPECT_EQ(editors, 0) << name;
        EXPECT_EQ(field->text(), "X") << name;
    }
}

TEST_F(ConfigurationWindowTest, LeavingALengthFieldChecksItAndAPageSwitchKeepsTheEdit) {
    ShowPage("TabSheet_Code128");
    QLineEdit* min = Find<QLineEdit>("Edit_Code128LenMin");
    min->setFocus();
    min->setText("256");
    Find("CheckBox_Code128FNC2Enable")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(min->text(), "4");
    EXPECT_EQ(ui.Texts, std::vector<std::string>{"You did not enter a number in the range 1...255 !\r\n"
                                                 "Previous value will be used."});

    ShowPage("TabSheet_Code39");
    QLineEdit* max = Find<QLineEdit>("Edit_Code39LenMax");
    max->setFocus();
    max->setText("9");
    ShowPage("TabSheet_General"); // the field is hidden with its page while it has the focus
    QApplication::processEvents();
    EXPECT_EQ(model.Text(ControlId::Edit_Code39LenMax), "9");
    EXPECT_EQ(model.Opts().Code39LenMax, 9);
}

// The help topic F1 opens for a widget: its own or its nearest ancestor's.
int TopicOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget->property("helpTopic").isValid())
            return widget->property("helpTopic").toInt();
    return 0;
}

TEST_F(ConfigurationWindowTest, ControlsCarryTheirHintsHelpTopicsAndNames) {
    struct Case {
        const char* control;
        const char* hint; // empty: not checked
        int topic;
    };
    const Case cases[] = {
        {"Edit_UPCEHeader",
         "Enter desired header text here or press F10 when in this field to enter hexadecimal character "
         "values.",
         3},
        {"CheckBox_ISSNTrailer", "Please check here if you want to enable the trailer for ISSN.", 3},
        {"CheckBox_GeneralHeader",
         "Please check here if you want to enable the header for all barcode types.", 3},
        {"Edit_ITFLenMin",
         "Enter minimum length for Interleaved 2 of 5. Allowed only numeric values in the range 2...64.",
         313},
        {"Edit_Code128LenMin",
         "Enter minimum length for Code 128. Allowed only numeric values in the range 1...255.", 313},
        {"Edit_CodabarBarcodeID",
         "Enter barcode identifier for Codabar in this field. This text follows header and precedes data "
         "from barcode.",
         4},
        {"CheckBox_GeneralBarcodeID", "", 4},
        {"CheckBox_UPCAtoEAN", "", 306},
        {"RadioButton_ISBNWithSpaces", "Select this option to separate digits by spaces as in 3 8273 1427 5.",
         310},
        {"CheckBox_Code39CDCalculate",
         "Check here if you want the scanner to calculate and verify the check digit.", 317},
        {"Edit_Code93LenMax", "", 313},
        {"CheckBox_Code128FNC2Enable", "", 312},
        {"Edit_EOF", "", 303},
        {"RadioButton_General_other", "", 303},
        {"RadioButton_KBTerminatorNone", "", 1},
        {"StringGrid_KeyMap", "Please select a line with the mouse and press the desired key.", 305},
        {"Edit_Key", "Press key to use in the highlighted line, when cursor is visible in this field.", 305},
    };
    for (const Case& c : cases) {
        QWidget* widget = Find(c.control);
        if (!widget)
            continue;
        if (*c.hint) {
            EXPECT_EQ(widget->statusTip().toStdString(), c.hint) << c.control;
        }
        EXPECT_EQ(TopicOf(widget), c.topic) << c.control;
    }
    // Every control that stands for a setting is bound by name and has a name for assistive tools.
    for (const ControlId control : AllControls()) {
        const std::string name(ControlName(control));
        QWidget* widget = window.findChild<QWidget*>(QString::fromStdString(name));
        if (widget && name.rfind("TabSheet_", 0) != 0) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        }
    }
    for (const char* name : {"Edit_SetupUserID", "ComboBox_Port"}) // the window's own pages
        EXPECT_EQ(window.findChild<QWidget*>(name), nullptr);
}

TEST_F(ConfigurationWindowTest, ClicksRunThePageRules) {
    QWidget* code39Header = Find("Edit_Code39Header");
    EXPECT_FALSE(code39Header->isEnabled());
    QTest::mouseClick(Find("CheckBox_GeneralHeaderTrailer"), Qt::LeftButton);
    EXPECT_TRUE(code39Header->isEnabled());
    EXPECT_FALSE(Find("Edit_GeneralHeader")->isEnabled());
    QTest::mouseClick(Find("RadioButton_General_other"), Qt::LeftButton);
    EXPECT_TRUE(Find("Edit_GeneralExportSeparator")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>("RadioButton_General_CRLF")->isChecked());
    EXPECT_FALSE(model.Checked(ControlId::RadioButton_General_CRLF));
}

TEST_F(ConfigurationWindowTest, FieldSetupLabelsNumberTheChosenFields) {
    ShowPage("TabSheet_Fields");
    model.SetItemIndex(ControlId::ComboBox_Field3, 2);
    model.SetChecked(ControlId::RadioButton_FieldSep2, true);
    EXPECT_EQ(Find<QLabel>("Label_Field1")->text(), "Field1");
    EXPECT_EQ(Find<QLabel>("Label_Field2")->text(), "");
    EXPECT_EQ(Find<QLabel>("Label_Field3")->text(), "Field2");
    EXPECT_FALSE(Find("Label_FieldSep1")->isVisible());
    EXPECT_TRUE(Find("Label_FieldSep2")->isVisible());
    EXPECT_EQ(Find<QLabel>("Label_FieldSep2")->text(), ",");
}

TEST_F(ConfigurationWindowTest, TabsFollowThePagesVisibilityAndTheHelpTopicTheUpcPage) {
    const int upca = tabs->indexOf(Find("TabSheet_UPCA"));
    const int isbn = tabs->indexOf(Find("TabSheet_ISBN"));
    EXPECT_FALSE(tabs->isTabVisible(isbn));
    model.SetChecked(ControlId::CheckBox_EAN13ConvertToISBN, true);
    EXPECT_TRUE(tabs->isTabVisible(isbn));
    model.SetChecked(ControlId::CheckBox_SetupEANEnable, false);
    EXPECT_FALSE(tabs->isTabVisible(upca));
    EXPECT_FALSE(tabs->isTabVisible(isbn));
    const QList<QToolButton*> buttons = configuration->findChildren<QToolButton*>();
    const auto upcaButton =
        std::find_if(buttons.begin(), buttons.end(), [](QToolButton* b) { return b->text() == "UPC-A"; });
    ASSERT_NE(upcaButton, buttons.end());
    EXPECT_FALSE((*upcaButton)->isVisible());

    model.SetChecked(ControlId::CheckBox_SetupEANEnable, true);
    ShowPage("TabSheet_UPCE");
    EXPECT_EQ(tabs->property("helpTopic").toInt(), 307);
    ShowPage("TabSheet_Code128");
    EXPECT_EQ(tabs->property("helpTopic").toInt(), 307);
    ShowPage("TabSheet_ISSN");
    EXPECT_EQ(tabs->property("helpTopic").toInt(), 311);
}

TEST_F(ConfigurationWindowTest, CapturedKeyChangesWhatKeyboardModeTypes) {
    Highlight(10); // LF
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Edit_Key");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(KeyCell(10), "F5");
    EXPECT_EQ(Find<QLineEdit>("Edit_Key")->text(), "F5");

    RecordingKeyboardBackend keys;
    SetKeyboard(&keys);
    model.Opts().FunctionKeyEmulation = true;
    model.Opts().KBTerminator = 0;
    TypingSession(model.Opts()).TypeString("\n");
    SetKeyboard(nullptr);
    ASSERT_FALSE(keys.Events().empty());
    EXPECT_EQ(keys.Events().front().vk, 0x74);
}

TEST_F(ConfigurationWindowTest, ModifiersGoWithTheKeyAndAShiftKeyAsksWhatItDoes) {
    QWidget* capture = Find("Edit_Key");
    Highlight(15); // SI
    int dialogs = 0;
    OnNextModal<ShiftKeyDialog>(dialogs, [](ShiftKeyDialog* d) { d->accept(); });
    QTest::keyPress(capture, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(capture, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyPress(capture, Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyRelease(capture, Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyRelease(capture, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(capture, Qt::Key_Control, {});
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(KeyCell(15), "Shift+Ctrl+X");

    Highlight(30); // RS
    OnNextModal<ShiftKeyDialog>(dialogs, [](ShiftKeyDialog* d) {
        d->findChild<QRadioButton*>("RadioButton_Toggle")->setChecked(true);
        d->accept();
    });
    QTest::keyPress(capture, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(capture, Qt::Key_Control, {});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(KeyCell(30), "Ctrl (toggle mode)");
    EXPECT_EQ(model.Opts().KeyMap[30].Flags, 64);

    // The dialog reopens with the previous choice, and Escape does not close it without one.
    Highlight(31);
    OnNextModal<ShiftKeyDialog>(dialogs, [](ShiftKeyDialog* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>("RadioButton_Toggle")->isChecked());
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->accept();
    });
    QTest::keyPress(capture, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(capture, Qt::Key_Alt, {});
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(KeyCell(31), "Alt (toggle mode)");
}

TEST_F(ConfigurationWindowTest, TabulatorTakesTheModifiersOfTheClickAndRemoveEmptiesTheRow) {
    Highlight(3);
    QTest::mouseClick(Find("Button_Tabulator"), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(KeyCell(3), "Alt+Tab");
    EXPECT_EQ(model.Opts().KeyMap[3].Flags, 4);
    QTest::mouseClick(Find("Button_RemoveKey"), Qt::LeftButton);
    EXPECT_EQ(KeyCell(3), "");
    EXPECT_EQ(model.Opts().KeyMap[3].Key, 0);
}

TEST_F(ConfigurationWindowTest, AKeyWithoutACodeSaysSoAndChangesNothing) {
    Highlight(10);
    const KeyMapEntry before = model.Opts().KeyMap[10];
    QTest::keyClick(Find("Edit_Key"), Qt::Key_VolumeUp);
    EXPECT_EQ(model.Opts().KeyMap[10].Key, before.Key);
    EXPECT_TRUE(window.LastStatus.contains("no key code")) << window.LastStatus.toStdString();
}

} // namespace
} // namespace tp::shell
