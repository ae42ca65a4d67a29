#include "shell/pages/PageTabButton.h"

namespace tp::shell {

PageTabButton::PageTabButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAccessibleName(caption);
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}

} // namespace tp::shell
