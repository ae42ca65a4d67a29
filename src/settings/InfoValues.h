#pragma once

#include <string>
#include <vector>

namespace tp {

// The texts of the information values that every settings write leaves in the store for support.

// "O": the kernel name and release in the form "Linux 6.1, build 0-18-amd64".
std::string OperatingSystemText();
std::string OperatingSystemText(const std::string& name, const std::string& release);

// "D": the local date and time as the locale writes them, joined by one blank.
std::string WriteTimeText();

// "P": the ports from the second one on, separated by commas.
std::string PortListText(const std::vector<std::string>& ports);

} // namespace tp
