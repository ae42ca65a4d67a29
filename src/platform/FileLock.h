#pragma once

#include <string>

namespace tp {

// An exclusive advisory lock on a lock file (flock), held for the object's life. It is tied to the
// open file, so it also excludes other threads of this process and dies with a killed holder.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return m_fd >= 0; }
    // Why the lock could not be taken; empty when it is held.
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace tp
