#pragma once

#include <optional>
#include <string>

namespace tp::cli {

// A text argument as the program's Latin-1 text, decoded by the character set of the user's locale:
// UTF-8 (the plain C locale counts as UTF-8, as today's terminals send it), Latin-1 as it is, any other
// set through iconv. nullopt, after a usage message that names `what` and the refused character, when
// the argument holds a character outside Latin-1 or is not text of that set. Backslash escapes are left
// for the command to read afterwards.
std::optional<std::string> CommandLineText(const std::string& argument, const std::string& what);

} // namespace tp::cli
