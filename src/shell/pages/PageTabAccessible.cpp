#include "shell/pages/PageTabAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace tp::shell {
namespace {

const char* const RoleProperty = "accessiblePageRole";
constexpr int TabListRole = 1;
constexpr int TabRole = 2;

class PageTabList final : public QAccessibleWidget {
public:
    explicit PageTabList(QWidget* row) : QAccessibleWidget(row, QAccessible::PageTabList) {}
};

class PageTab final : public QAccessibleWidget {
public:
    explicit PageTab(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::PageTab) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isChecked();
        state.checkable = false;
        state.checked = false;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* pageTabFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const int role = widget->property(RoleProperty).toInt();
    if (role == TabListRole)
        return new PageTabList(widget);
    if (role == TabRole)
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return new PageTab(button);
    return nullptr;
}

} // namespace

void MarkAsPageTabList(QWidget* row) {
    row->setProperty(RoleProperty, TabListRole);
}

void MarkAsPageTab(QWidget* button) {
    button->setProperty(RoleProperty, TabRole);
}

void InstallPageTabAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(pageTabFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tp::shell
