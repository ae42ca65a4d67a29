#include "CliHelp.h"

#include <algorithm>
#include <sstream>

namespace tp::cli {
namespace {

// LEAD as it is, then the words of TEXT broken into lines of at most `width` characters; a line after
// the first starts with `hangingIndent` blanks, and a word longer than a line stands on one of its own.
std::string wrapParagraph(const std::string& lead, const std::string& text, std::size_t hangingIndent,
                          std::size_t width) {
    std::istringstream words(text);
    std::string word;
    std::string result;
    std::string line = lead;
    bool lineHasWords = false;
    while (words >> word) {
        if (lineHasWords && line.size() + 1 + word.size() > width) {
            result += line + "\n";
            line.assign(hangingIndent, ' ');
            lineHasWords = false;
        }
        line += (lineHasWords ? " " : "") + word;
        lineHasWords = true;
    }
    return result + line + "\n";
}

// The column where the descriptions of options start.
constexpr std::size_t OptionColumn = 22;

// "--out FILE  what it does": a row of the option table, the description in its own column.
std::string optionRow(const std::string& row, std::size_t split, std::size_t indent, std::size_t width) {
    std::string term = std::string(indent + 2, ' ') + row.substr(0, split);
    const std::size_t column = std::max(OptionColumn + indent, term.size() + 2);
    term.resize(column, ' ');
    return wrapParagraph(term, row.substr(split), column, width);
}

std::string wrapParagraphs(const std::string& text, std::size_t indent, std::size_t width) {
    std::string result;
    std::string row; // an option row whose description may go on in the lines below it
    const auto finishRow = [&] {
        if (!row.empty())
            result += optionRow(row, row.find("  "), indent, width);
        row.clear();
    };
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        const std::size_t start = paragraph.find_first_not_of(' ');
        if (!row.empty() && start != 0 && start != std::string::npos) {
            row += " " + paragraph.substr(start);
            continue;
        }
        finishRow();
        if (!paragraph.empty() && paragraph[0] == '-' && paragraph.find("  ") != std::string::npos)
            row = paragraph;
        else
            result += wrapParagraph(std::string(indent, ' '), paragraph, indent, width);
    }
    finishRow();
    return result;
}

// A synopsis is broken between its groups, never inside "[--user-id TEXT]": blanks inside brackets are
// held together while the lines are made.
constexpr char HeldBlank = '\x01';

std::string holdGroups(std::string synopsis) {
    int depth = 0;
    for (char& c : synopsis) {
        depth += (c == '[' || c == '(') ? 1 : (c == ']' || c == ')') ? -1 : 0;
        if (c == ' ' && depth > 0)
            c = HeldBlank;
    }
    return synopsis;
}

std::string sentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

} // namespace

std::string WrapText(const std::string& text, std::size_t indent, std::size_t width) {
    return wrapParagraphs(text, indent, width);
}

std::string ProgramHelp() {
    std::string help = "Usage: tallyport-cli COMMAND [OPTION]... [ARGUMENT]...\n"
                       "       tallyport-cli COMMAND --help\n"
                       "       tallyport-cli --help | --version\n\n";
    help += WrapText("Downloads, formats and configures R-4020 and R-4080 memory scanners from the "
                     "command line.",
                     0);
    help += "\nCommands:\n";
    auto commands = Commands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::size_t nameWidth = 0;
    for (const auto& command : commands)
        nameWidth = std::max(nameWidth, command.name.size());
    for (const auto& command : commands) {
        const std::string lead = "  " + command.name + std::string(nameWidth - command.name.size() + 2, ' ');
        help += wrapParagraph(lead, command.summary, lead.size(), HelpWidth);
    }
    help += "\n";
    help += WrapText("Options are written --name VALUE or --name=VALUE; -p PORT stands for --port PORT, "
                     "-o FILE for --out FILE, -q for --quiet. A PORT is COM1..COM9 or, for one run, a "
                     "serial device such as /dev/ttyUSB0. Every word after -- is an argument, even one "
                     "that starts with a dash.\n"
                     "Exit status: 0 done, 1 failed, 2 wrong command line, 130 cancelled by Ctrl+C, 143 "
                     "ended by SIGTERM.\n"
                     "Run 'tallyport-cli COMMAND --help' for the options of a command.",
                     0);
    return help;
}

std::string CommandHelp(const CliCommand& command) {
    const std::string usage = "Usage: tallyport-cli " + command.name + " ";
    std::string help = wrapParagraph(usage, holdGroups(command.synopsis), usage.size(), HelpWidth);
    std::replace(help.begin(), help.end(), HeldBlank, ' ');
    help += "\n" + sentence(command.summary) + "\n\n";
    help += WrapText(command.details, 0);
    return help;
}

} // namespace tp::cli
