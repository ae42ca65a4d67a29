#include "shell/ControlWidget.h"

namespace tp::shell {

void SetControlName(QWidget* widget, ControlId id) {
    const std::string_view name = ControlName(id);
    widget->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

std::optional<ControlId> ControlOf(const QObject* widget) {
    return ControlIdOf(widget->objectName().toStdString());
}

QWidget* RequireControlWidget(const QWidget* root, ControlId id) {
    const std::string_view name = ControlName(id);
    const QString objectName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    const QList<QWidget*> found = root->findChildren<QWidget*>(objectName);
    if (found.size() != 1)
        throw std::logic_error(std::to_string(found.size()) + " widgets stand for control " +
                               std::string(name));
    return found.front();
}

} // namespace tp::shell
