#pragma once

namespace tp::shell {

// The rows of page tabs are made of checkable buttons; assistive technology must hear them as what they
// are: page tabs (the shown page's selected) in a page tab list. Installs the accessibility factory for
// PageTabButton and WrappingTabBar; once per program, before the first row is made.
void InstallPageTabAccessibility();

} // namespace tp::shell
