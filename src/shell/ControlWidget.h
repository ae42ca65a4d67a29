#pragma once

#include "settings/ControlId.h"

#include <QWidget>
#include <optional>
#include <stdexcept>
#include <string>

namespace tp::shell {

// Gives a widget its control's name, which the binder and assistive tools read.
void SetControlName(QWidget* widget, ControlId id);

// The control a widget stands for, from its objectName; nullopt for a widget that is no control.
std::optional<ControlId> ControlOf(const QObject* widget);

// The one widget below `root` that stands for `id`; none, several or one of another class throws
// std::logic_error, so a renamed or missing control fails where the window is built.
QWidget* RequireControlWidget(const QWidget* root, ControlId id);

template <class Widget> Widget* RequireControl(const QWidget* root, ControlId id) {
    auto* widget = qobject_cast<Widget*>(RequireControlWidget(root, id));
    if (!widget)
        throw std::logic_error("control " + std::string(ControlName(id)) + " is not of the expected class");
    return widget;
}

} // namespace tp::shell
