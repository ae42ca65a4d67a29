#pragma once

#include <string>
#include <vector>

// Arguments for a scanner that a test drives by script alone: full speed, no standard input, and no
// second request while the test's client takes its time.
inline std::vector<std::string> ScriptedScanner(const std::string& script,
                                                std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"--no-pace", "--no-stdin", "--request-repeat",
                                          "600000",    "--script",   script};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}
