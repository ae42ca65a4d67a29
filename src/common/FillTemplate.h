#pragma once

#include <string>
#include <vector>

namespace tp {

// For i = 1, 2, ... replaces every "%i" in `templ` by the i-th value, one marker after the other, so
// a value that itself holds "%2" is filled in by the second pass (composed texts rely on that order).
std::string FillTemplate(std::string templ, const std::vector<std::string>& values);

} // namespace tp
