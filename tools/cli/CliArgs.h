#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tp::cli {

// The arguments of one command, read as GNU tools read theirs: "--name VALUE", "--name=VALUE", the short
// forms -p (--port), -o (--out) and -q (--quiet) also as "-pVALUE" or grouped ("-qp COM3"), options and
// words in any order, and every word after "--" a word even when it starts with a dash. An option the
// command does not know is an error, never silently ignored.
class CliArgs {
public:
    CliArgs(const std::vector<std::string>& args, const std::set<std::string>& optionsWithValue,
            const std::set<std::string>& switches = {});

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    bool Has(const std::string& name) const { return m_present.count(name) != 0; }
    // The last value given for NAME ("--port").
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_present;
    std::vector<std::string> m_positional;
    std::string m_error;
};

// The one-letter form of a long option ("--port" gives 'p'); 0 when it has none.
char ShortOptionOf(const std::string& longName);

// True when ARGS asks for help (--help or -h before any "--").
bool AsksForHelp(const std::vector<std::string>& args);

} // namespace tp::cli
