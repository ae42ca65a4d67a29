#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

// The program's 8-bit Latin-1 text for UTF-8 `text`, as the terminal and the shell hand it over. nullopt,
// with the reason in `error`, when the bytes are not UTF-8 or a character lies outside Latin-1; the
// reason names the character (or the byte) and its position, counted in characters from 1.
std::optional<std::string> Latin1FromUtf8(std::string_view text, std::string& error);

} // namespace tp
