#include "link/TConn.h"
#include "settings/ControlId.h"
#include "settings/SettingsModel.h"
#include "shell/ControlWidget.h"
#include "shell/MainWindow.h"
#include "support/TempHome.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace tp {
namespace {

// The whole window, built as the tray program builds it when it is first shown: every control id names
// exactly one of its widgets, every handler's widget exists, and a name that no control has is refused
// where it is looked up.
class ControlBindingTest : public ::testing::Test {
protected:
    ControlBindingTest() { window.ShowWindow(); }

    test::TempHome home;
    SettingsModel model;
    TConn conn{model.Opts()};
    shell::MainWindow window{model, conn};
};

TEST_F(ControlBindingTest, EveryControlAndEveryHandlerHasExactlyOneWidget) {
    std::map<ControlId, int> widgets;
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (const auto control = shell::ControlOf(widget))
            ++widgets[*control];
    for (const ControlId control : AllControls())
        EXPECT_EQ(widgets[control], 1) << control;
    for (const auto& handler : shell::MainWindow::Handlers())
        EXPECT_EQ(widgets[handler.Control], 1) << handler.Control;
}

TEST_F(ControlBindingTest, ALookupThatFindsNoControlIsALoudError) {
    EXPECT_THROW(RequireControlId("CheckBox_Misspelt"), std::logic_error);
    EXPECT_EQ(ControlIdOf("CheckBox_EOF"), ControlId::CheckBox_EOF);
    QWidget empty;
    EXPECT_THROW(shell::RequireControlWidget(&empty, ControlId::Memo_Data), std::logic_error);
    EXPECT_NO_THROW(shell::RequireControlWidget(&window, ControlId::Memo_Data));
}

} // namespace
} // namespace tp
