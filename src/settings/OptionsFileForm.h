#pragma once

#include <optional>
#include <string>

namespace tp {

// What makes a file that fails the header check recognisably another registry file form: a UTF-8 byte
// order mark, UTF-16 text (as newer registry editors save), or the newer editors' first line "Windows
// Registry Editor Version 5.00". The text names what was found and what is expected; nothing when the
// file is none of these.
std::optional<std::string> ForeignOptionsFileForm(const std::string& text);

} // namespace tp
