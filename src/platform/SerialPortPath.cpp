#include "platform/SerialPortPath.h"

#include <cstdlib>
#include <filesystem>

namespace tp {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path configHome() {
    const std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty())
        return xdg;
    return std::filesystem::path(environment("HOME")) / ".config";
}

} // namespace

std::string ResolveSerialPortPath(int port) {
    const std::string name = "COM" + std::to_string(port);
    std::error_code error;

    const std::string ports = environment("TALLYPORT_PORTS");
    if (!ports.empty() && std::filesystem::is_directory(ports, error))
        return (std::filesystem::path(ports) / name).string();

    const std::filesystem::path configured = configHome() / "tallyport" / "ports" / name;
    if (std::filesystem::exists(std::filesystem::symlink_status(configured, error)))
        return configured.string();

    return "/dev/ttyS" + std::to_string(port - 1);
}

} // namespace tp
