#include "shell/pages/WrappingTabBar.h"

#include "settings/SettingsModel.h"
#include "shell/pages/FlowLayout.h"
#include "shell/pages/PageTabAccessible.h"
#include "shell/pages/PageTabButton.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tp::shell {

WrappingTabBar::WrappingTabBar(QTabWidget* tabs, SettingsModel& model, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_model(model) {
    InstallPageTabAccessibility();
    setAccessibleName(tabs->accessibleName());
    auto* flow = new FlowLayout(this);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < tabs->count(); ++i) {
        auto* button = new PageTabButton(tabs->tabText(i));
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
        const bool selected = i == m_tabs->currentIndex();
        if (m_buttons[i]->isChecked() != selected) {
            m_buttons[i]->setChecked(selected);
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(m_buttons[i], changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    updateGeometry();
}

} // namespace tp::shell
