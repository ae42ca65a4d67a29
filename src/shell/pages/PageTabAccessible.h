#pragma once

class QWidget;

namespace tp::shell {

// The rows of page tabs are made of checkable buttons; assistive technology must hear them as what they
// are: page tabs (with the selected one marked) in a page tab list.
void MarkAsPageTabList(QWidget* row);
void MarkAsPageTab(QWidget* button);

// Installs the accessibility factory that gives marked widgets those roles; once per program.
void InstallPageTabAccessibility();

} // namespace tp::shell
