#pragma once

#include <QWidget>
#include <vector>

class QTabWidget;
class QToolButton;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// The tabs of a tab widget in as many rows as they need (Qt's own tab bar scrolls instead). A tab shows
// while its page's control is visible in the model; the tab widget's own, hidden, bar keeps the same
// state, so code that shows and hides its tabs sees what the user sees.
class WrappingTabBar : public QWidget {
    Q_OBJECT

public:
    WrappingTabBar(QTabWidget* tabs, SettingsModel& model, QWidget* parent = nullptr);
    ~WrappingTabBar() override;

    QToolButton* ButtonOf(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }

private:
    void Sync();

    QTabWidget* m_tabs;
    SettingsModel& m_model;
    std::vector<QToolButton*> m_buttons;
    int m_handler = 0;
};

} // namespace tp::shell
