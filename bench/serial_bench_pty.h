#pragma once

// A raw pseudo-terminal whose slave is linked as COM1 in a temporary TALLYPORT_PORTS folder, for the
// serial benchmarks; the benchmark plays the scanner on the master.

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

class BenchPty {
public:
    BenchPty() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        for (const int fd : {master_, slave_}) {
            termios tio{};
            tcgetattr(fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(fd, TCSANOW, &tio);
        }
        std::string folder = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder_ = folder;
        std::filesystem::create_symlink(name, std::filesystem::path(folder_) / "COM1");
        setenv("TALLYPORT_PORTS", folder_.c_str(), 1);
    }
    ~BenchPty() {
        HangUp();
        ::close(slave_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchPty(const BenchPty&) = delete;
    BenchPty& operator=(const BenchPty&) = delete;

    int Master() const { return master_; }
    void HangUp() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string folder_;
};
