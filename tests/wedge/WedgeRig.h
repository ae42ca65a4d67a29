#pragma once

#include "ChildProcess.h"
#include "support/TempHome.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tp::test {

// What a keyboard-mode test runs: a private home, the virtual scanner on COM1 driven through its
// standard input, and `tallyport-cli wedge` on that port.
class WedgeRig {
public:
    // Stores one setting in the private home, as `tallyport-cli settings set` does; false when refused.
    bool Set(const std::string& name, const std::string& value);

    // Starts the scanner ("R-4020" or "R-4080") with its port linked as COM1; false when it did not come up.
    bool StartScanner(const std::string& model, const std::vector<std::string>& extra = {});
    // Starts the wedge command on COM1 with `arguments` after "--port COM1"; true once it is in
    // keyboard mode.
    bool StartWedge(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& environment = {});

    // Scans RECORD (a scans-file line) in keyboard mode; true once the PC has answered its block.
    bool Scan(const std::string& record);
    // Gives the scanner a command line of its own ("fault bad-bcc 0", "hangup").
    void ScannerCommand(const std::string& command) { scanner->Write(command + "\n"); }

    TempHome home;
    std::unique_ptr<ChildProcess> scanner;
    std::unique_ptr<ChildProcess> wedge;

private:
    std::size_t m_scans = 0;
};

// The text the wedge command prints once keyboard mode is on.
inline constexpr const char* KeyboardModeNotice = "Keyboard mode on COM1";

} // namespace tp::test
