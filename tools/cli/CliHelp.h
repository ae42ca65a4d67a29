#pragma once

#include "CliCommand.h"

#include <string>

namespace tp::cli {

// The widest line any help text has: help must read well in an 80-column terminal.
inline constexpr std::size_t HelpWidth = 79;

// TEXT as lines of at most `width` characters, broken between words; every line starts with `indent`
// blanks and "\n" in TEXT starts a new paragraph. A paragraph that starts with a dash and holds two
// blanks in a row is a row of an option table: the option, then its description in a column of its own;
// the indented lines below such a row go on with its description.
std::string WrapText(const std::string& text, std::size_t indent, std::size_t width = HelpWidth);

// "tallyport-cli --help": how the program is called, the commands with one line each, the option forms.
std::string ProgramHelp();

// "tallyport-cli COMMAND --help": the command's usage, what it does and its options.
std::string CommandHelp(const CliCommand& command);

} // namespace tp::cli
