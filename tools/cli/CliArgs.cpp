#include "CliArgs.h"

namespace tp::cli {

CliArgs::CliArgs(const std::vector<std::string>& args, const std::set<std::string>& optionsWithValue,
                 const std::set<std::string>& switches) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            m_positional.push_back(word);
            continue;
        }
        if (switches.count(word) != 0) {
            m_present.insert(word);
        } else if (optionsWithValue.count(word) != 0) {
            if (i + 1 >= args.size()) {
                m_error = "option " + word + " needs a value";
                return;
            }
            m_present.insert(word);
            m_values[word] = args[++i];
        } else {
            m_error = "unknown option '" + word + "'";
            return;
        }
    }
}

std::optional<std::string> CliArgs::Value(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

} // namespace tp::cli
