#include "platform/SerialOpenFailure.h"

#include "platform/SerialPortPath.h"

#include <cerrno>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tp {
namespace {

std::string userName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

bool processHasGroup(gid_t gid) {
    if (getegid() == gid)
        return true;
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0 && getgroups(count, groups.data()) == count)
        for (gid_t group : groups)
            if (group == gid)
                return true;
    return false;
}

void describePermission(SerialOpenFailure& failure) {
    failure.User = userName(geteuid());
    struct stat device {};
    if (stat(failure.Device.c_str(), &device) != 0)
        return;
    failure.Owner = userName(device.st_uid);
    const bool groupMayUse = (device.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (device.st_gid == 0 || !groupMayUse)
        return;
    const group* entry = getgrgid(device.st_gid);
    failure.Group = entry != nullptr ? entry->gr_name : std::to_string(device.st_gid);
    failure.HasGroup = processHasGroup(device.st_gid);
}

} // namespace

SerialOpenFailure DescribeOpenFailure(const std::string& path, int error) {
    namespace fs = std::filesystem;
    SerialOpenFailure failure;
    failure.Error = error;
    failure.Path = path;
    failure.Device = path;
    if (path.empty()) {
        failure.Why = SerialOpenFailure::Reason::NoPort;
        return failure;
    }
    std::error_code ignored;
    if (fs::is_symlink(path, ignored)) {
        failure.Device = FollowLinks(path);
        failure.Dangling = !fs::exists(path, ignored);
    }
    switch (error) {
    case EACCES:
    case EPERM:
        failure.Why = SerialOpenFailure::Reason::NoPermission;
        describePermission(failure);
        break;
    case EBUSY:
    case EWOULDBLOCK:
        failure.Why = SerialOpenFailure::Reason::InUse;
        break;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EIO:
        failure.Why = SerialOpenFailure::Reason::NoDevice;
        break;
    case ENOTTY:
    case EISDIR:
        failure.Why = SerialOpenFailure::Reason::NotSerial;
        break;
    default:
        failure.Why = SerialOpenFailure::Reason::Other;
        break;
    }
    return failure;
}

} // namespace tp
