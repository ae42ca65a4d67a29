#include "SelfTest.h"

#include "BlockCodec.h"
#include "BlockReader.h"
#include "MemoryFill.h"
#include "PtyLine.h"
#include "ScannerDevice.h"
#include "WakeChannel.h"
#include "common/Hex.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace tp::scanner {

namespace {

// A few scans of different symbologies, used when no memory was given.
ScanList BuiltInScans() {
    return {"F0036000291452", "E654321",   "F9780306406157", "B96385074", "MCODE 39",
            "NA1234B",        "I12345670", "KHello",         "LCODE93",   "T121526103000F4006381333931"};
}

// The PC's side of a download, written plainly: request, 'L', header, ACK every block, end of data.
class DownloadClient {
public:
    explicit DownloadClient(std::chrono::milliseconds patience) : m_patience(patience) {}

    std::string run(const std::string& portPath, ScanList& received, int& blocks) {
        m_fd = open(portPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0)
            return "cannot open " + portPath;
        termios attributes{};
        tcgetattr(m_fd, &attributes);
        cfmakeraw(&attributes);
        tcsetattr(m_fd, TCSANOW, &attributes);
        std::string error = exchange(received, blocks);
        close(m_fd);
        return error;
    }

private:
    std::string exchange(ScanList& received, int& blocks) {
        std::string block;
        if (!receiveBlock(block, false) || block != EncodeBlock(0, "R"))
            return "no request block";
        send(EncodeBlock(0, "L"));
        if (!receiveBlock(block, true) || block.size() != 24 || BlockCheck(block) != 0 || block[1] != 1)
            return "no header block";
        send(EncodeBlock(1, "\x06"));
        blocks = 2;
        for (unsigned expected = 2;; expected = (expected + 1) % 128) {
            if (!receiveBlock(block, false))
                return "no block " + std::to_string(expected);
            ++blocks;
            if (BlockCheck(block) != 0 || static_cast<unsigned char>(block[1]) != expected)
                return "bad block " + HexBytes(block);
            send(EncodeBlock(static_cast<unsigned char>(expected), "\x06"));
            const std::string payload = block.substr(2, block.size() - 4);
            if (payload == "\x04")
                return {};
            received.push_back(payload);
        }
    }

    void send(const std::string& bytes) {
        [[maybe_unused]] const auto written = write(m_fd, bytes.data(), bytes.size());
    }

    bool receiveByte(char& byte) {
        pollfd fd{m_fd, POLLIN, 0};
        return poll(&fd, 1, static_cast<int>(m_patience.count())) > 0 && read(m_fd, &byte, 1) == 1;
    }

    // A block up to its ETX and check byte; the header has a fixed length and may hold any byte.
    bool receiveBlock(std::string& block, bool header) {
        block.clear();
        char byte = 0;
        do {
            if (!receiveByte(byte))
                return false;
        } while (static_cast<unsigned char>(byte) != Stx);
        block += byte;
        while (header ? block.size() < 23
                      : static_cast<unsigned char>(block.back()) != Etx || block.size() < 2) {
            if (block.size() > MaxBlockLength || !receiveByte(byte))
                return false;
            block += byte;
        }
        if (!receiveByte(byte))
            return false;
        block += byte;
        return true;
    }

    std::chrono::milliseconds m_patience;
    int m_fd = -1;
};

} // namespace

int RunSelfTest(ScannerOptions& options) {
    if (options.memoryFile.empty() && !options.fillBytes)
        options.state.scans = BuiltInScans();
    std::string error;
    std::unique_ptr<PtyLine> line = PtyLine::Create(error);
    if (!line) {
        std::printf("self-test failed: %s\n", error.c_str());
        return 1;
    }
    WakeChannel wake;
    line->setWakeChannel(&wake);
    line->setBaud(options.pace ? (options.baud > 0 ? options.baud : options.state.baud()) : 0);
    const ScanList expected = options.state.scans;
    FaultPlan noFaults;
    std::string failure;
    ScannerDevice device(*line, options.state, noFaults, options.timings,
                         [&failure](const std::string& text) {
                             if (text.starts_with("exchange failed"))
                                 failure = text;
                         });

    ScanList received;
    int blocks = 0;
    std::string clientError;
    const auto start = std::chrono::steady_clock::now();
    std::thread client([&] {
        clientError = DownloadClient(options.timings.answerTimeout).run(line->portPath(), received, blocks);
    });
    const ScannerDevice::Outcome outcome = device.pressDownload();
    client.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (outcome != ScannerDevice::Outcome::Done || !clientError.empty() || received != expected) {
        const std::string reason = !clientError.empty() ? "client: " + clientError
                                   : !failure.empty()   ? failure
                                                        : "the scans received differ from the memory";
        std::printf("self-test failed: %s\n", reason.c_str());
        return 1;
    }
    std::printf("self-test passed: %s downloaded %zu scans (%zu bytes) in %d blocks over %s in %.2f s\n",
                options.state.modelName(), received.size(), RecordBytes(received), blocks,
                line->portPath().c_str(), seconds);
    return 0;
}

} // namespace tp::scanner
