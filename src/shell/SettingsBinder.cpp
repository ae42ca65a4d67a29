#include "shell/SettingsBinder.h"

#include "shell/ControlWidget.h"
#include "shell/Latin1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace tp::shell {
namespace {

// The tab widget that shows `page` as one of its tabs, and the tab's index.
std::pair<QTabWidget*, int> TabOf(QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack)
        return {nullptr, -1};
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return {nullptr, -1};
    return {tabs, tabs->indexOf(page)};
}

} // namespace

SettingsBinder::SettingsBinder(SettingsModel& model, QObject* parent) : QObject(parent), m_model(model) {
    m_handler = m_model.AddChangeHandler([this](ControlId control) { showControl(control); });
}

SettingsBinder::~SettingsBinder() {
    m_model.RemoveChangeHandler(m_handler);
}

void SettingsBinder::BindTree(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
        if (const std::optional<ControlId> control = ControlOf(widget))
            Bind(widget, *control);
}

void SettingsBinder::Bind(QWidget* widget, ControlId control) {
    QWidget*& bound = m_bound[IndexOf(control)];
    if (bound == widget)
        return;
    if (bound)
        throw std::logic_error("a second widget stands for control " + std::string(ControlName(control)));
    bound = widget;
    connect(widget, &QObject::destroyed, this, [this, control, widget] {
        if (m_bound[IndexOf(control)] == widget)
            m_bound[IndexOf(control)] = nullptr;
    });
    connectEdits(widget, control);
    showControl(control);
}

void SettingsBinder::connectEdits(QWidget* widget, ControlId control) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
        // toggled, not clicked: a radio button unchecked by its group reaches the model too (the model
        // unchecks the others itself, so the echo is harmless).
        connect(button, &QAbstractButton::toggled, this, [this, control](bool checked) {
            if (m_updating == 0)
                m_model.SetChecked(control, checked);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, control](const QString& text) {
            if (m_updating == 0)
                m_model.SetText(control, ToLatin1(text));
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this, control](int index) {
            if (m_updating == 0)
                m_model.SetItemIndex(control, index);
        });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        connect(tabs, &QTabWidget::currentChanged, this, [this, control](int index) {
            if (m_updating == 0)
                m_model.SetItemIndex(control, index);
        });
    }
}

void SettingsBinder::showControl(ControlId control) {
    QWidget* widget = WidgetOf(control);
    if (!widget)
        return;
    const ControlState& state = m_model.Control(control);
    ++m_updating;
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
        if (button->isChecked() != state.Checked)
            button->setChecked(state.Checked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = FromLatin1(state.Text);
        if (edit->text() != text) // keeps the cursor where it is while the user types
            edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (const auto& item : state.Items)
            items << FromLatin1(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (combo->currentIndex() != state.ItemIndex)
            combo->setCurrentIndex(state.ItemIndex);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        if (state.ItemIndex >= 0 && state.ItemIndex < tabs->count() &&
            tabs->currentIndex() != state.ItemIndex)
            tabs->setCurrentIndex(state.ItemIndex);
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && !state.Text.empty()) {
        label->setText(FromLatin1(state.Text));
    }
    // A hint the model decides (a page's "select a port first") replaces the one the page was built with.
    if (!state.Hint.empty() || widget->property("tpModelHint").toBool()) {
        widget->setStatusTip(FromLatin1(state.Hint));
        widget->setProperty("tpModelHint", true);
    }
    widget->setEnabled(state.Enabled);
    if (const auto [tabs, index] = TabOf(widget); tabs && index >= 0)
        tabs->setTabVisible(index, state.Visible);
    else if (widget->isVisibleTo(widget->parentWidget()) != state.Visible && widget->parentWidget())
        widget->setVisible(state.Visible);
    --m_updating;
}

} // namespace tp::shell
