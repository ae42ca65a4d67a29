#include "platform/FileSave.h"

#include "platform/FileIo.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tp {
namespace {

// Flushes the written data and closes FD; returns the first error.
int FinishFile(int fd, int error) {
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

FileResult WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return {errno};
    int error = WriteAll(fd, bytes);
    // Devices and pipes take no fsync; only the close can still report an error.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return {error};
}

// Creates a new, unused file beside TARGET with the mode a new file gets (the umask applies).
int CreateSibling(const std::string& target, std::string& siblingPath) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = folder + "." + name + ".new-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1));
        const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename is done; a folder that cannot be synced loses nothing more than before
    ::close(fd);
}

} // namespace

std::string FileResult::Reason() const {
    return std::generic_category().message(error);
}

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SavedFileTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target)
            return path;
        std::string next(target, static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : FolderOfPath(path) + "/" + next;
    }
    return path;
}

FileResult SaveFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = SavedFileTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return {errno};
    if (exists && S_ISDIR(old.st_mode))
        return {EISDIR};
    if (exists && !S_ISREG(old.st_mode))
        return WriteInPlace(target, bytes);
    // A read-only file stays read-only, although its folder would let a new one take its place.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return {errno};

    std::string sibling;
    const int fd = CreateSibling(target, sibling);
    if (fd < 0)
        return {-fd};
    int error = WriteAll(fd, bytes);
    if (error == 0 && exists) {
        // Only a privileged user can give the file back to another owner; the data matter more.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ownerKept = ::fchown(fd, old.st_uid, old.st_gid);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            error = errno;
    }
    error = FinishFile(fd, error);
    if (error == 0 && ::rename(sibling.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(sibling.c_str());
        return {error};
    }
    SyncFolder(FolderOfPath(target));
    return {};
}

} // namespace tp
