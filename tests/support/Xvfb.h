#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tp::test {

// Runs a program found on the search path with `args` and waits for it; its exit status, -1 when it
// could not be started. Standard output and error are discarded when `quiet`.
int RunAndWait(const std::vector<std::string>& args, bool quiet = true);

// A virtual X server of the test's own, on the first free display; stopped when the object goes.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Ok() const { return !m_display.empty(); }
    const std::string& Error() const { return m_error; }
    // ":N"
    const std::string& DisplayName() const { return m_display; }

    // Switches the keyboard to an XKB layout ("us", "de", "de(nodeadkeys)"...); false when it failed.
    bool SetLayout(const std::string& layout) const;

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

} // namespace tp::test
