#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tp::cli {

// The arguments of one command: options of the form --name VALUE or --name, and positional words.
// An option the command does not know is an error, never silently ignored.
class CliArgs {
public:
    CliArgs(const std::vector<std::string>& args, const std::set<std::string>& optionsWithValue,
            const std::set<std::string>& switches = {});

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    bool Has(const std::string& name) const { return m_present.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_present;
    std::vector<std::string> m_positional;
    std::string m_error;
};

} // namespace tp::cli
