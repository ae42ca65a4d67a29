#include "BlockCodec.h"
#include "PtyClient.h"
#include "ScannerProcess.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// At 300 baud a byte takes 33 ms on the line: the PC may see a byte only once all its ten bits are through,
// the first one included, so an answer can never be complete sooner than its length in byte times.
TEST(LinePacing, AnswerTakesTheFullTimeOfEveryByteOnTheLine) {
    using Clock = std::chrono::steady_clock;
    const auto byteTime = std::chrono::microseconds(10'000'000 / 300);
    ScannerProcess scanner(
        {"--baud", "300", "--no-stdin", "--request-repeat", "600000", "--script", "press-download; quit"});
    PtyClient pc(scanner.portLink());
    ASSERT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    std::this_thread::sleep_for(3 * byteTime); // the line is idle when the command comes
    // The clock is read before the command goes out: the scanner may answer before this process runs
    // again after the write, and a time taken then would cut the answer's time short.
    const auto sent = Clock::now();
    pc.send(Bytes("82 00 55 03 01 03 02 03 03 03 04 03 05 03 06 03 07 03 08 83 5C"));
    const std::string answer = pc.receiveBlock();
    const auto elapsed = Clock::now() - sent;
    EXPECT_EQ(answer, Bytes("82 01 06 83 06"));
    EXPECT_GE(elapsed, static_cast<long>(answer.size()) * byteTime);
    EXPECT_EQ(scanner.wait(), 0);
}

} // namespace
