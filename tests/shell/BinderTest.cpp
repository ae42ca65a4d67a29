#include "settings/SettingsModel.h"
#include "shell/SettingsBinder.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tp {
namespace {

// A few widgets of each kind, named as the window names them.
struct Widgets {
    Widgets() {
        deleteAfter = new QCheckBox(&root);
        deleteAfter->setObjectName("CheckBox_DownloadDeleteMemory");
        userId = new QLineEdit(&root);
        userId->setObjectName("Edit_SetupUserID");
        models = new QComboBox(&root);
        models->setObjectName("ComboBox_ScannerModel");
        download = new QPushButton(&root);
        download->setObjectName("Button_Download");
        tabs = new QTabWidget(&root);
        tabs->setObjectName("PageControl_Main");
        for (const char* name : {"TabSheet_Setup", "TabSheet_Download", "TabSheet_Keyboard",
                                 "TabSheet_Configuration", "TabSheet_R4020"}) {
            auto* page = new QWidget;
            page->setObjectName(name);
            tabs->addTab(page, name);
        }
        unbound = new QLineEdit(&root);
        unbound->setObjectName("NotAControl");
    }
    QWidget root;
    QCheckBox* deleteAfter;
    QLineEdit* userId;
    QComboBox* models;
    QPushButton* download;
    QTabWidget* tabs;
    QLineEdit* unbound;
};

class BinderTest : public ::testing::Test {
protected:
    BinderTest() {
        binder.BindTree(&w.root);
        w.root.show();
    }
    test::TempHome home;
    SettingsModel model;
    shell::SettingsBinder binder{model};
    Widgets w;
};

TEST_F(BinderTest, TheWidgetsStartAsTheModelHoldsThem) {
    EXPECT_EQ(w.userId->text(), "00000000");
    EXPECT_EQ(w.models->count(), 3);
    EXPECT_EQ(w.models->currentText(), "select scanner model...");
    EXPECT_FALSE(w.download->isEnabled());
    EXPECT_FALSE(w.tabs->isTabVisible(4));                     // the R-4020 page waits for its model
    EXPECT_EQ(binder.WidgetOf(ControlId::Memo_Data), nullptr); // not among these widgets
}

TEST_F(BinderTest, ModelChangesShowInTheWidgets) {
    model.SetChecked(ControlId::CheckBox_DownloadDeleteMemory, true);
    model.SetText(ControlId::Edit_SetupUserID, "ABC\xE9");
    model.SetItemIndex(ControlId::ComboBox_ScannerModel, 2);
    model.SetEnabled(ControlId::Button_Download, true);
    model.SetVisible(ControlId::TabSheet_R4020, true);
    model.SetVisible(ControlId::TabSheet_Keyboard, false);
    model.SetItemIndex(ControlId::PageControl_Main, 1);
    model.SetHint(ControlId::TabSheet_Download, "Please select a port");

    EXPECT_TRUE(w.deleteAfter->isChecked());
    EXPECT_EQ(w.userId->text(), QString::fromUtf8("ABC\u00E9")); // Latin-1 at the screen edge
    EXPECT_EQ(w.models->currentText(), "R-4080");
    EXPECT_TRUE(w.download->isEnabled());
    EXPECT_TRUE(w.tabs->isTabVisible(4));
    EXPECT_FALSE(w.tabs->isTabVisible(2));
    EXPECT_EQ(w.tabs->currentIndex(), 1);
    EXPECT_EQ(w.tabs->widget(1)->statusTip(), "Please select a port");
    model.SetHint(ControlId::TabSheet_Download, "");
    EXPECT_EQ(w.tabs->widget(1)->statusTip(), "");
}

TEST_F(BinderTest, UserEditsReachTheModelWithoutEchoLoops) {
    int notices = 0;
    model.AddChangeHandler([&](ControlId control) { notices += control == ControlId::Edit_SetupUserID; });
    w.userId->clear();
    QTest::keyClicks(w.userId, "1234");
    EXPECT_EQ(model.Text(ControlId::Edit_SetupUserID), "1234");
    EXPECT_EQ(notices, 4); // one per key; clear() is not a user edit
    EXPECT_EQ(w.userId->cursorPosition(), 4);

    QTest::mouseClick(w.deleteAfter, Qt::LeftButton);
    EXPECT_TRUE(model.Checked(ControlId::CheckBox_DownloadDeleteMemory));
    w.models->setCurrentIndex(1);
    emit w.models->activated(1);
    EXPECT_EQ(model.ItemIndex(ControlId::ComboBox_ScannerModel), 1);
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(model.ItemIndex(ControlId::PageControl_Main), 3);
}

} // namespace
} // namespace tp
