#include "platform/SerialDeviceDiscovery.h"

#include "support/TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tp {
namespace {

namespace fs = std::filesystem;

// One entry of a fake system tree: a link when `link` is set, else a file with `content`.
struct Node {
    std::string path;
    std::string content = {};
    std::string link = {};
};

// A ttyS as the kernel registers it: a sysfs folder with a device and a port type (0 = no UART), and
// its device file.
std::vector<Node> ttyS(int number, int type) {
    const std::string name = "ttyS" + std::to_string(number);
    return {{"dev/" + name, ""},
            {"sys/class/tty/" + name + "/type", std::to_string(type) + "\n"},
            {"sys/class/tty/" + name + "/device", "", "../../../devices/platform/serial8250"}};
}

std::vector<Node> byId(const std::string& name, const std::string& kernelName) {
    return {{"dev/" + kernelName, ""}, {"dev/serial/by-id/" + name, "", "../../" + kernelName}};
}

const std::string ftdi = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
const std::string prolific = "usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0";
const std::string cradle = "usb-Norvane_R-4080_Cradle_0042-if00";

struct Expected {
    std::string path; // below the root
    std::string device;
    std::string adapter;
};

struct Case {
    const char* name;
    std::vector<std::vector<Node>> tree;
    std::vector<Expected> expected;
};

void build(const fs::path& root, const std::vector<std::vector<Node>>& tree) {
    for (const auto& group : tree)
        for (const Node& node : group) {
            const fs::path path = root / node.path;
            fs::create_directories(path.parent_path());
            if (!node.link.empty())
                fs::create_symlink(node.link, path);
            else
                test::WriteFile(path.string(), node.content);
        }
}

TEST(SerialDeviceDiscovery, OrderAndExclusions) {
    const Case cases[] = {
        {"empty tree", {}, {}},
        {"by-id links by name, then ttyS with a UART; the console and UART-less ports left out",
         {byId(prolific, "ttyUSB0"),
          byId(ftdi, "ttyUSB1"),
          ttyS(0, 4),
          ttyS(1, 0),
          ttyS(2, 4),
          {{"sys/class/tty/console/active", "tty0 ttyS0\n"}}},
         {{"dev/serial/by-id/" + ftdi, "dev/ttyUSB1", "FTDI FT232R USB UART A50285BI"},
          {"dev/serial/by-id/" + prolific, "dev/ttyUSB0", "Prolific Technology Inc. USB-Serial Controller"},
          {"dev/ttyS2", "dev/ttyS2", ""}}},
        {"USB devices without a by-id name after the named ones, in number order",
         {byId(cradle, "ttyACM0"), {{"dev/ttyUSB10", ""}, {"dev/ttyUSB2", ""}, {"dev/ttyACM1", ""}}},
         {{"dev/serial/by-id/" + cradle, "dev/ttyACM0", "Norvane R-4080 Cradle 0042"},
          {"dev/ttyACM1", "dev/ttyACM1", ""},
          {"dev/ttyUSB2", "dev/ttyUSB2", ""},
          {"dev/ttyUSB10", "dev/ttyUSB10", ""}}},
        {"consoles named by /proc/consoles, also on USB",
         {byId(ftdi, "ttyUSB0"),
          ttyS(1, 4),
          ttyS(3, 4),
          {{"proc/consoles", "ttyUSB0              -W- (EC  p a)  188:0\nttyS1 -W- (E p ) 4:65\n"}}},
         {{"dev/ttyS3", "dev/ttyS3", ""}}},
        {"a dangling by-id link and a second name of one device",
         {byId(ftdi, "ttyUSB0"),
          {{"dev/serial/by-id/usb-Gone_Adapter-if00-port0", "", "../../ttyUSB7"},
           {"dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0-alias", "", "../../ttyUSB0"}}},
         {{"dev/serial/by-id/" + ftdi, "dev/ttyUSB0", "FTDI FT232R USB UART A50285BI"}}},
        {"a ttyS without a device or without a device file is no port",
         {ttyS(4, 4),
          {{"sys/class/tty/ttyS5/type", "4\n"}, {"dev/ttyS5", ""}},
          {{"sys/class/tty/ttyS6/type", "4\n"},
           {"sys/class/tty/ttyS6/device", "", "../../../devices/platform/serial8250"}}},
         {{"dev/ttyS4", "dev/ttyS4", ""}}},
        {"the adapter's name from the USB device in sysfs",
         {byId(ftdi, "ttyUSB0"),
          {{"sys/devices/usb1/1-1/product", "FT232R USB UART\n"},
           {"sys/devices/usb1/1-1/manufacturer", "FTDI\n"},
           {"sys/devices/usb1/1-1/1-1:1.0/ttyUSB0/.keep", ""},
           {"sys/class/tty/ttyUSB0/device", "", "../../../devices/usb1/1-1/1-1:1.0/ttyUSB0"}}},
         {{"dev/serial/by-id/" + ftdi, "dev/ttyUSB0", "FTDI FT232R USB UART"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        const fs::path root = fs::path(home.Root()) / "root";
        fs::create_directories(root);
        build(root, c.tree);
        const std::vector<SerialDeviceEntry> found = DiscoverSerialDevices(root);
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Path, (root / c.expected[i].path).string());
            EXPECT_EQ(found[i].Device, (root / c.expected[i].device).string());
            EXPECT_EQ(found[i].AdapterName, c.expected[i].adapter);
        }
    }
}

TEST(SerialDeviceDiscovery, AbsoluteLinkTargetsStayInsideTheRoot) {
    test::TempHome home;
    const fs::path root = fs::path(home.Root()) / "root";
    build(root, {{{"dev/ttyUSB0", ""}, {"dev/serial/by-id/" + ftdi, "", "/dev/ttyUSB0"}}});
    const std::vector<SerialDeviceEntry> found = DiscoverSerialDevices(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Device, (root / "dev/ttyUSB0").string());
}

} // namespace
} // namespace tp
