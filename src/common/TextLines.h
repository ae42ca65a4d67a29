#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The lines of TEXT without their line ends; both "\n" and "\r\n" end a line, and a last line end
// adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);

// The same lines as views into TEXT, for readers of large texts that need no copies; TEXT must
// outlive them.
std::vector<std::string_view> SplitLineViews(std::string_view text);

} // namespace tp
