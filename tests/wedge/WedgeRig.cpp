#include "WedgeRig.h"

#include "support/Xvfb.h"

namespace tp::test {

bool WedgeRig::Set(const std::string& name, const std::string& value) {
    return RunAndWait({TALLYPORT_CLI, "settings", "set", name, value}) == 0;
}

bool WedgeRig::StartScanner(const std::string& model, const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{TALLYPORT_SCANNER, "--link", home.Ports() + "/COM1", "--model", model};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    scanner = std::make_unique<ChildProcess>(arguments);
    return scanner->WaitForOutput("port ");
}

bool WedgeRig::StartWedge(const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::string> command{TALLYPORT_CLI, "wedge", "--port", "COM1"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    wedge = std::make_unique<ChildProcess>(command, environment);
    return wedge->WaitForErrors(KeyboardModeNotice);
}

bool WedgeRig::Scan(const std::string& record) {
    scanner->Write("scan " + record + "\n");
    return scanner->WaitForOutput("scan answered", ++m_scans);
}

} // namespace tp::test
