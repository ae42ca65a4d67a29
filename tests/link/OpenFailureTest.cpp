#include "link/ConnMessages.h"
#include "link/TSerial.h"
#include "support/PtyPair.h"
#include "support/TempHome.h"

#include <QProcess>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

namespace fs = std::filesystem;

// Message 7 as the window and the command line show it, after opening COMn fails.
std::string openMessage(int port) {
    TSerial serial;
    serial.NotifyErrors = neNone;
    serial.SetPort(port);
    serial.SetActive(true);
    EXPECT_FALSE(serial.Active());
    return *ConnMessageText(7, port, serial.OpenFailure());
}

TEST(OpenFailure, EachReasonFollowsTheNumberedMessage) {
    test::TempHome home;
    const fs::path ports = home.Ports();
    fs::create_symlink(home.Root() + "/unplugged", ports / "COM1");
    test::WriteFile((ports / "COM2").string(), "not a terminal");
    test::PtyPair held;
    held.LinkAs((ports / "COM3").string());
    TSerial holder;
    holder.NotifyErrors = neNone;
    holder.SetPort(3);
    holder.SetActive(true);
    ASSERT_TRUE(holder.Active());

    const struct {
        int port;
        std::string expected;
    } cases[] = {
        {1, "Unable to open COM1\r\nCOM1 is linked to " + home.Root() +
                "/unplugged, which does not exist. Is the adapter plugged in?"},
        {2, "Unable to open COM2\r\nCOM2 (" + (ports / "COM2").string() + ") is not a serial port."},
        {3, "Unable to open COM3\r\nCOM3 (" + held.SlavePath() +
                ") is in use by another program. Close it and "
                "try again."},
        {5,
         "Unable to open COM5\r\nNo serial device stands for COM5. Plug in the adapter and check the ports "
         "again, or give a device this name with \"tallyport-cli ports --link COM5 DEVICE\"."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openMessage(c.port), c.expected);
}

TEST(OpenFailure, PermissionTextNamesTheGroupAndTheFix) {
    SerialOpenFailure failure;
    failure.Why = SerialOpenFailure::Reason::NoPermission;
    failure.Device = "/dev/ttyUSB0";
    failure.User = "anna";
    failure.Group = "dialout";
    EXPECT_EQ(OpenFailureText(1, failure), "No permission to use /dev/ttyUSB0. Its group is \"dialout\": add "
                                           "your user to it (sudo adduser anna dialout), then log out and in "
                                           "again.");
    failure.HasGroup = true;
    EXPECT_NE(OpenFailureText(1, failure).find("which you are in"), std::string::npos);
    failure.Group.clear();
    failure.Owner = "root";
    EXPECT_EQ(OpenFailureText(1, failure),
              "No permission to use /dev/ttyUSB0. Only its owner (root) may open "
              "it; ask the administrator to give it to a group such as dialout.");
    // Messages other than 7 stay as they are.
    EXPECT_EQ(ConnMessageText(5, 1, failure), ConnMessageText(5, 1));
}

// The command line as a user who may not open the device: a test running as root drops to nobody, as
// root itself is never refused.
TEST(OpenFailure, CommandLineSaysWhichGroupGrantsTheDevice) {
    test::TempHome home;
    const std::string device = home.Root() + "/ttyUSB0";
    test::WriteFile(device, "");
    fs::create_symlink(device, fs::path(home.Ports()) / "COM1");
    QStringList program{TALLYPORT_CLI};
    std::string group;
    if (geteuid() == 0) {
        const ::group* dialout = getgrnam("dialout");
        ASSERT_NE(dialout, nullptr);
        group = dialout->gr_name;
        ASSERT_EQ(chown(device.c_str(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(chmod(device.c_str(), 0660), 0);
        // Everything but the device is open to the user the test drops to.
        fs::permissions(home.Root(), fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(home.Root()))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::all);
        program =
            QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", TALLYPORT_CLI};
    } else {
        ASSERT_EQ(chmod(device.c_str(), 0), 0);
    }
    QProcess cli;
    cli.start(program.takeFirst(), program + QStringList{"download", "--port", "COM1", "--model", "R-4080",
                                                         "--first-wait", "100"});
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(-1));
    const std::string err = cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.exitCode(), 1) << err;
    EXPECT_NE(err.find("tallyport-cli: Unable to open COM1\nNo permission to use " + device + "."), std::string::npos)
        << err;
    if (!group.empty()) {
        EXPECT_NE(err.find("Its group is \"" + group + "\": add your user to it (sudo adduser nobody " +
                           group + "), then log out and in again."),
                  std::string::npos)
            << err;
    }
}

} // namespace
} // namespace tp
