#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tp::test {

// A private home for one test: a fresh temporary folder with config, state, runtime and ports folders
// in it, and the environment pointed there (XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR, HOME,
// TALLYPORT_PORTS). The environment is restored and the folder removed on destruction.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Root() const { return m_root; }
    std::string ConfigHome() const { return m_root + "/config"; }
    std::string StateHome() const { return m_root + "/state"; }
    std::string RuntimeDir() const { return m_root + "/runtime"; }
    std::string Ports() const { return m_root + "/ports"; }
    // $XDG_CONFIG_HOME/tallyport/registry.reg
    std::string StorePath() const { return ConfigHome() + "/tallyport/registry.reg"; }

private:
    std::string m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

} // namespace tp::test
