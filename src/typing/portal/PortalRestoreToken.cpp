#include "typing/portal/PortalRestoreToken.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

std::string stateFolder() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/')
        return std::string(stateHome) + "/tallyport";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/state/tallyport";
}

std::string tokenFile() {
    return stateFolder() + "/portal-restore-token";
}

} // namespace

std::string ReadPortalRestoreToken() {
    std::ifstream in(tokenFile());
    std::string token;
    std::getline(in, token);
    return token;
}

void SavePortalRestoreToken(const std::string& token) {
    const std::string folder = stateFolder();
    const std::size_t parent = folder.rfind('/');
    if (parent != std::string::npos && parent > 0)
        ::mkdir(folder.substr(0, parent).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const std::string path = tokenFile();
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string line = token + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (written)
        ::rename(temporary.c_str(), path.c_str());
    else
        ::unlink(temporary.c_str());
}

} // namespace tp
