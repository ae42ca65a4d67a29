#include "link/TMesg.h"

#include "common/TickSource.h"
#include "link/PumpUntil.h"
#include "link/TSerial.h"
#include "support/PtyPair.h"
#include "support/RecordingUi.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using tp::TMesg;

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

class MesgTest : public ::testing::Test {
protected:
    void SetUp() override {
        pty.LinkAs(ports, 1);
        serial.SetDataBits(tp::d8bit);
        serial.SetActive(true);
        ASSERT_TRUE(serial.Active());
        mesg.Init(serial, keyboardMode);
        mesg.Connecting = true;
    }

    void TearDown() override { tp::SetTickSource({}); }

    // A clock that leaps `step` ms ahead at every reading, so the long waits pass in a few polls.
    void UseLeapingClock() {
        tp::SetTickSource([this] { return clock += step; });
    }

    std::string Payload() const { return std::string(mesg.Buf.begin() + 2, mesg.Buf.begin() + mesg.Len - 1); }

    tp::test::PortsFolder ports;
    tp::test::PtyPair pty;
    tp::test::RecordingUi ui;
    tp::TSerial serial;
    bool keyboardMode = false; // the connection's mode, which the block watches
    TMesg mesg;
    std::uint64_t clock = 0;
    std::uint64_t step = 0;
};

TEST_F(MesgTest, ReceivesBlocksAndJudgesThem) {
    struct Case {
        std::string wire;
        std::uint8_t result;
        std::uint16_t len;
    };
    std::string longBlock = Bytes({0x82}) + std::string(129, 'A') + Bytes({0x00});
    const Case cases[] = {
        {Bytes({0x82, 0x00, 0x52, 0x83, 0x53}), 0, 4},
        {Bytes({0x82, 0x00, 0x52, 0x83, 0x50}), 252, 4},
        {Bytes({0x82, 0x80, 0x06, 0x83, 0x87}), 251, 4},
        {Bytes({0x82, 0x57, 0x41, 0x42, 0x83, 0x55}), 87, 5},
        {Bytes({0x11, 0x22, 0x82, 0x00, 0x06, 0x83, 0x07}), 0, 4}, // noise before the start
        {Bytes({0x82, 0x05, 0x83, 0x04}), 5, 3},                   // empty payload
        {longBlock, 253, 130},                                     // no end byte within 130 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.wire));
        pty.Write(c.wire);
        mesg.Connecting = true;
        EXPECT_EQ(mesg.Receive(), c.result);
        EXPECT_EQ(mesg.Len, c.len);
        EXPECT_FALSE(mesg.Connecting);
        EXPECT_EQ(serial.RxWaiting(), 0);
    }
    pty.Write(Bytes({0x82, 0x00, 0x52, 0x83, 0x53}));
    mesg.Receive();
    EXPECT_EQ(Payload(), "R");
}

TEST_F(MesgTest, UserIDBlockHasAFixedLengthAndAnyPayload) {
    // Serial number, user ID and length digits; the payload holds the end byte twice.
    std::string header = Bytes({0x82, 0x01}) +
                         "SN\x83"
                         "45678"
                         "USER\x83"
                         "678" +
                         Bytes({1, 2, 0, 0, 0x83});
    std::uint8_t check = 0;
    for (const char byte : header)
        check ^= static_cast<std::uint8_t>(byte);
    pty.Write(header + static_cast<char>(check));
    EXPECT_EQ(mesg.ReceiveUserID(), 1);
    EXPECT_EQ(mesg.Len, 23);
    EXPECT_TRUE(mesg.Connecting) << "left as it was";

    header.back() = 0x41;
    pty.Write(header + static_cast<char>(check ^ 0x83 ^ 0x41));
    EXPECT_EQ(mesg.ReceiveUserID(), 253);
}

TEST_F(MesgTest, SendsTheBlockWithItsNumberAndCheckByte) {
    mesg.Clear();
    mesg.Add('L');
    mesg.AddETX();
    EXPECT_TRUE(mesg.Send(0));
    EXPECT_EQ(pty.Read(5), Bytes({0x82, 0x00, 0x4C, 0x83, 0x4D}));

    mesg.Clear();
    mesg.Add('D');
    mesg.AddETX();
    EXPECT_TRUE(mesg.Send(5));
    EXPECT_EQ(pty.Read(5), Bytes({0x82, 0x05, 0x44, 0x83, 0x40}));
    EXPECT_TRUE(mesg.CheckBCC());

    serial.NotifyErrors = tp::neNone;
    serial.SetActive(false);
    EXPECT_FALSE(mesg.Send(0)) << "a block that did not go out is not reported as sent";
}

TEST_F(MesgTest, AddStopsAtTheLargestBlock) {
    mesg.Clear();
    for (int i = 0; i < 200; ++i)
        mesg.Add('A');
    EXPECT_EQ(mesg.Len, tp::MaxBlockLength);
    mesg.SetBCC(); // the check byte still has its place
    EXPECT_TRUE(mesg.CheckBCC());
}

TEST_F(MesgTest, SilenceGives255BeforeAndAfterwards254) {
    UseLeapingClock();
    step = 100000;
    std::uint64_t start = clock;
    EXPECT_EQ(mesg.Receive(), 255);
    EXPECT_GE(clock - start, 1000000u) << "the first byte may take 1,000,000 ms";
    EXPECT_TRUE(mesg.Connecting);

    step = 1000;
    pty.Write(Bytes({0x82, 0x00, 0x52, 0x83, 0x53}));
    EXPECT_EQ(mesg.Receive(), 0);
    start = clock;
    EXPECT_EQ(mesg.Receive(), 254);
    EXPECT_LT(clock - start, 1000000u) << "later bytes only 5,000 ms";

    // A block that breaks off in the middle after the start byte.
    mesg.Connecting = true;
    pty.Write(Bytes({0x82, 0x00}));
    EXPECT_EQ(mesg.Receive(), 254);
}

TEST_F(MesgTest, CancelEndsTheWaitAtTheNextPoll) {
    QTimer::singleShot(0, [this] { mesg.ReceiveDeadline = tp::TickCount(); });
    EXPECT_EQ(mesg.Receive(), 255);

    // Pressed while the bytes of a block are flowing: the cancel holds although the next byte wait
    // sets a fresh deadline and the rest of the block is already there.
    pty.Write(Bytes({0x82, 0x00, 0x52, 0x83, 0x53}));
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (!mesg.Connecting) {
            mesg.ReceiveDeadline = tp::TickCount();
            cancel.stop();
        }
    });
    cancel.start(0);
    EXPECT_EQ(mesg.Receive(), 254);
}

TEST_F(MesgTest, ModeChangeOrClosedPortEndsTheWait) {
    QTimer::singleShot(0, [this] { keyboardMode = true; });
    EXPECT_EQ(mesg.Receive(), 255);

    serial.SetActive(false);
    EXPECT_EQ(mesg.Receive(), 255);
}

TEST_F(MesgTest, ScannerVanishingEndsTheWait) {
    serial.NotifyErrors = tp::neNone;
    pty.Write(Bytes({0x82, 0x00}));
    QTimer::singleShot(0, [this] { pty.HangUp(); });
    EXPECT_EQ(mesg.Receive(), 254);
    EXPECT_FALSE(serial.Active());
}

TEST_F(MesgTest, KeyboardModeAnswersTheStartByteBeforeTheRestArrives) {
    keyboardMode = true;
    pty.Write(Bytes({0x82}));
    // The rest of the block is only sent once the answer has been seen, as the scanner does.
    std::string answer;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        answer += pty.ReadAvailable();
        if (answer.size() >= 2) {
            poll.stop();
            pty.Write(Bytes({0x57, 0x41, 0x83, 0x17}));
        }
    });
    poll.start(1);
    EXPECT_EQ(mesg.Receive(), 0x57);
    EXPECT_EQ(answer, Bytes({0x55, 0x55}));
    tp::test::PumpFor(20);
    EXPECT_EQ(pty.ReadAvailable(), "") << "nothing follows the block";
}

} // namespace
