#include "shell/pages/WrappingTabBar.h"

#include "settings/SettingsModel.h"
#include "shell/pages/FlowLayout.h"

#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tp::shell {

WrappingTabBar::WrappingTabBar(QTabWidget* tabs, SettingsModel& model, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_model(model) {
    auto* flow = new FlowLayout(this);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < tabs->count(); ++i) {
        auto* button = new QToolButton;
        button->setText(tabs->tabText(i));
        button->setAccessibleName(tabs->tabText(i));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        group->addButton(button, i);
        flow->addWidget(button);
        m_buttons.push_back(button);
    }
    tabs->tabBar()->hide();
    connect(group, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    connect(tabs, &QTabWidget::currentChanged, this, [this] { Sync(); });
    m_handler = model.AddChangeHandler([this](ControlId control) {
        if (ControlName(control).starts_with("TabSheet_"))
            Sync();
    });
    Sync();
}

WrappingTabBar::~WrappingTabBar() {
    m_model.RemoveChangeHandler(m_handler);
}

void WrappingTabBar::Sync() {
    for (int i = 0; i < m_tabs->count(); ++i) {
        const bool visible =
            m_model.Control(RequireControlId(m_tabs->widget(i)->objectName().toStdString())).Visible;
        if (m_tabs->isTabVisible(i) != visible)
            m_tabs->setTabVisible(i, visible);
    }
    for (int i = 0; i < m_tabs->count(); ++i) {
        m_buttons[i]->setVisible(m_tabs->isTabVisible(i));
        m_buttons[i]->setChecked(i == m_tabs->currentIndex());
    }
    updateGeometry();
}

} // namespace tp::shell
