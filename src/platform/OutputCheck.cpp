#include "platform/OutputCheck.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tp {
namespace {

// Creates, writes one byte to and removes a file in FOLDER: the one sure test that a save there can
// start, as permissions, read-only mounts and full disks each show only when tried.
FileResult ProbeFolder(const std::string& folder) {
    const std::string probe = folder + "/.tallyport-probe-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return {errno};
    int error = 0;
    if (::write(fd, "", 1) != 1)
        error = errno != 0 ? errno : EIO;
    ::close(fd);
    ::unlink(probe.c_str());
    return {error};
}

// A device refuses even an empty write when it can take no data (ENOSPC for /dev/full).
FileResult ProbeDevice(int fd) {
    if (::write(fd, "", 0) < 0)
        return {errno};
    return {};
}

} // namespace

FileResult CheckFileWritable(const std::string& linkOrPath) {
    const std::string path = SavedFileTarget(linkOrPath);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return {errno};
        return ProbeFolder(FolderOfPath(path));
    }
    if (S_ISDIR(info.st_mode))
        return {EISDIR};
    if (::access(path.c_str(), W_OK) != 0)
        return {errno};
    if (S_ISCHR(info.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return {errno};
        const FileResult result = ProbeDevice(fd);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode))
        return {}; // a pipe: opening it to look would wake its reader
    return ProbeFolder(FolderOfPath(path));
}

FileResult CheckDescriptorWritable(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return {errno};
    if ((flags & O_ACCMODE) == O_RDONLY)
        return {EBADF};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {errno};
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        // A pipe whose reader has gone reports an error condition at once.
        pollfd watch{fd, POLLOUT, 0};
        if (::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLERR | POLLHUP)) != 0)
            return {EPIPE};
        return {};
    }
    if (S_ISCHR(info.st_mode))
        return ProbeDevice(fd);
    if (S_ISREG(info.st_mode)) {
        struct statvfs disk {};
        if (::fstatvfs(fd, &disk) == 0 && (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0)
            return {ENOSPC};
    }
    return {};
}

} // namespace tp
