#include "platform/SerialPortPath.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SerialPortPath, PortsFolderWinsAndIsTheOnlyPlaceLooked) {
    const fs::path ports = fs::temp_directory_path() / "tallyport-path-test";
    fs::create_directories(ports);
    ScopedEnv env("TALLYPORT_PORTS", ports.c_str());
    // Even without a link inside, nothing else is tried.
    EXPECT_EQ(tp::ResolveSerialPortPath(3), (ports / "COM3").string());
    fs::remove_all(ports);
}

TEST(SerialPortPath, ConfigLinkThenSystemDevice) {
    const fs::path config = fs::temp_directory_path() / "tallyport-config-test";
    fs::remove_all(config);
    fs::create_directories(config / "tallyport" / "ports");
    fs::create_symlink("/nonexistent/target", config / "tallyport" / "ports" / "COM2");
    ScopedEnv ports("TALLYPORT_PORTS", "/nonexistent/folder"); // not a folder: ignored
    ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());

    EXPECT_EQ(tp::ResolveSerialPortPath(2), (config / "tallyport" / "ports" / "COM2").string());
    EXPECT_EQ(tp::ResolveSerialPortPath(1), "/dev/ttyS0");
    EXPECT_EQ(tp::ResolveSerialPortPath(9), "/dev/ttyS8");
    fs::remove_all(config);
}

} // namespace
