#pragma once

#include <string>

namespace tp {

// Why no desktop display can be reached ("no display: ..."), or empty when one can. Asked before the
// window system starts, which would otherwise abort the program with a core dump.
std::string DisplayUnreachableReason();

} // namespace tp
