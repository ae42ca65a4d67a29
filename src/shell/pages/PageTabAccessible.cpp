#include "shell/pages/PageTabAccessible.h"

#include "shell/pages/PageTabButton.h"
#include "shell/pages/WrappingTabBar.h"

#include <QAccessibleWidget>

namespace tp::shell {
namespace {

class PageTabList final : public QAccessibleWidget {
public:
    explicit PageTabList(QWidget* row) : QAccessibleWidget(row, QAccessible::PageTabList) {}
};

class PageTab final : public QAccessibleWidget {
public:
    explicit PageTab(PageTabButton* button) : QAccessibleWidget(button, QAccessible::PageTab) {}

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

// Asked with each class name of the object, the most derived first: the rows are known by their class
// from their construction on, before anything could ask for them under a plainer name.
QAccessibleInterface* pageTabFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PageTabButton::staticMetaObject.className()))
        return new PageTab(static_cast<PageTabButton*>(object));
    if (className == QLatin1String(WrappingTabBar::staticMetaObject.className()))
        return new PageTabList(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallPageTabAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(pageTabFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tp::shell
