#include "platform/SerialPortPath.h"

#include "support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace tp {
namespace {

namespace fs = std::filesystem;

using Source = SerialPortLocation::Source;

// A fake system with two USB adapters and one on-board UART.
fs::path fakeSystem(const std::string& home) {
    const fs::path root = fs::path(home) / "root";
    for (const char* device : {"dev/ttyUSB0", "dev/ttyUSB1", "dev/ttyS1"})
        test::WriteFile((root / device).string(), "");
    fs::create_directories(root / "dev/serial/by-id");
    fs::create_symlink("../../ttyUSB1", root / "dev/serial/by-id/usb-A_First-if00-port0");
    fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id/usb-B_Second-if00-port0");
    test::WriteFile((root / "sys/class/tty/ttyS1/type").string(), "4\n");
    fs::create_symlink("../../../devices/platform/serial8250", root / "sys/class/tty/ttyS1/device");
    return root;
}

TEST(SerialPortPath, PortsVariableFolderHoldsTheOnlyPorts) {
    test::TempHome home; // points TALLYPORT_PORTS at a folder of its own
    const SerialPortLinks links = SerialPortLinkFolder();
    EXPECT_TRUE(links.Exclusive);
    EXPECT_FALSE(links.Warning);
    fs::create_symlink("/dev/pts/9", fs::path(home.Ports()) / "COM3");
    const auto ports = LocateSerialPorts(links, fakeSystem(home.Root()));
    EXPECT_EQ(ports[2].From, Source::Link);
    EXPECT_EQ(ports[2].Path, home.Ports() + "/COM3");
    // No discovered device stands in for a name without a link.
    for (std::size_t i : {0, 1, 3})
        EXPECT_EQ(ports[i].From, Source::None) << i;
}

TEST(SerialPortPath, LinksFirstThenTheNthDeviceOfThePc) {
    test::TempHome home;
    setenv("TALLYPORT_PORTS", "", 1);
    const fs::path root = fakeSystem(home.Root());
    const SerialPortLinks links = SerialPortLinkFolder();
    ASSERT_FALSE(links.Exclusive);
    EXPECT_EQ(links.Folder, fs::path(home.ConfigHome()) / "tallyport/ports");
    ASSERT_EQ(LinkSerialPort(links, 2, "/dev/pts/7"), "");
    fs::create_directories(links.Folder);
    fs::create_symlink("/nothing/here", links.Folder / "COM4"); // a dangling link keeps its name

    const auto ports = LocateSerialPorts(links, root);
    EXPECT_EQ(ports[0].Path, (root / "dev/serial/by-id/usb-A_First-if00-port0").string());
    EXPECT_EQ(ports[0].From, Source::Device);
    EXPECT_EQ(ports[1].Path, (links.Folder / "COM2").string());
    EXPECT_EQ(fs::read_symlink(ports[1].Path), "/dev/pts/7");
    EXPECT_EQ(ports[2].Path, (root / "dev/ttyS1").string());
    EXPECT_EQ(ports[3].From, Source::Link);
    for (std::size_t i = 4; i < 9; ++i)
        EXPECT_EQ(ports[i].From, Source::None) << i;

    // A new link replaces the old one; removing it hands the name back to the device.
    ASSERT_EQ(LinkSerialPort(links, 2, "/dev/pts/8"), "");
    EXPECT_EQ(fs::read_symlink(links.Folder / "COM2"), "/dev/pts/8");
    ASSERT_EQ(UnlinkSerialPort(links, 2), "");
    EXPECT_EQ(LocateSerialPorts(links, root)[1].Path,
              (root / "dev/serial/by-id/usb-B_Second-if00-port0").string());
    EXPECT_NE(UnlinkSerialPort(links, 2), "");
}

TEST(SerialPortPath, PortsVariableThatIsNoFolderWarnsAndFallsBack) {
    test::TempHome home;
    const std::string typo = home.Root() + "/prots";
    setenv("TALLYPORT_PORTS", typo.c_str(), 1);
    const SerialPortLinks links = SerialPortLinkFolder();
    EXPECT_FALSE(links.Exclusive);
    ASSERT_TRUE(links.Warning);
    EXPECT_NE(links.Warning->find(typo), std::string::npos);
}

} // namespace
} // namespace tp
