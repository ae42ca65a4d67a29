#pragma once

#include <string>
#include <vector>

namespace tp {

// The lines of TEXT without their line ends; both "\n" and "\r\n" end a line, and a last line end
// adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);

} // namespace tp
