#include "settings/InfoValues.h"

#include <ctime>
#include <sys/utsname.h>

namespace tp {

std::string OperatingSystemText(const std::string& name, const std::string& release) {
    // A release reads "major.minor.rest"; the rest stands where a build number stood.
    const auto firstDot = release.find('.');
    if (firstDot == std::string::npos)
        return name + " " + release + ".0, build 0";
    const auto secondDot = release.find('.', firstDot + 1);
    if (secondDot == std::string::npos)
        return name + " " + release + ", build 0";
    return name + " " + release.substr(0, secondDot) + ", build " + release.substr(secondDot + 1);
}

std::string OperatingSystemText() {
    utsname info{};
    if (uname(&info) != 0)
        return {};
    return OperatingSystemText(info.sysname, info.release);
}

std::string WriteTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, length);
}

std::string PortListText(const std::vector<std::string>& ports) {
    std::string text;
    for (std::size_t i = 1; i < ports.size(); ++i)
        text += (i > 1 ? "," : "") + ports[i];
    return text;
}

} // namespace tp
