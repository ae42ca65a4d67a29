#pragma once

#include <QToolButton>

namespace tp::shell {

// One tab of a row of page tabs: a checkable button that assistive technology hears as a page tab, the
// checked one as selected (see PageTabAccessible).
class PageTabButton final : public QToolButton {
    Q_OBJECT

public:
    explicit PageTabButton(const QString& caption, QWidget* parent = nullptr);
};

} // namespace tp::shell
