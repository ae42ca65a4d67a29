#include "link/TSerial.h"

#include "link/PumpUntil.h"
#include "support/PtyPair.h"

#include <atomic>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <vector>

namespace {

using tp::TSerial;
using tp::test::PumpFor;
using tp::test::PumpUntil;

class SerialTest : public ::testing::Test {
protected:
    void SetUp() override {
        pty.LinkAs(ports, 1);
        serial.OnErrorMessage = TellInto(told);
    }
    static std::function<void(const std::string&)> TellInto(std::vector<std::string>& texts) {
        return [&texts](const std::string& text) { texts.push_back(text); };
    }

    void Open() {
        serial.SetActive(true);
        ASSERT_TRUE(serial.Active()) << serial.ErrorCode();
    }

    // Leaves bytes unread in the program's receive queue; a reopen purges them.
    void QueueUnreadBytes() {
        pty.Write("xyz");
        PumpUntil([&] { return serial.RxWaiting() == 3; });
    }

    speed_t SlaveSpeed() const {
        termios tio{};
        tcgetattr(pty.Slave(), &tio);
        return cfgetospeed(&tio);
    }

    tp::test::PortsFolder ports;
    tp::test::PtyPair pty;
    std::vector<std::string> told; // the texts the serial asked its owner to show
    TSerial serial;
};

TEST_F(SerialTest, NewComponentHasItsDefaults) {
    EXPECT_EQ(serial.Port(), 1);
    EXPECT_EQ(serial.Baudrate(), 9600);
    EXPECT_EQ(serial.DataBits(), tp::d7bit);
    EXPECT_EQ(serial.Parity(), tp::paNone);
    EXPECT_EQ(serial.StopBits(), tp::st1bit);
    EXPECT_EQ(serial.RxQueueSize(), 1024);
    EXPECT_EQ(serial.TxQueueSize(), 1024);
    EXPECT_EQ(serial.FlowMode(), tp::fcNone);
    EXPECT_EQ(serial.NotifyErrors, tp::neDialog);
    EXPECT_TRUE(serial.WaitOnTxFull);
    EXPECT_EQ(serial.ErrorCode(), 0);
    EXPECT_FALSE(serial.Active());
}

TEST_F(SerialTest, MissingAndBusyPortsFailToOpen) {
    serial.SetPort(2); // nothing linked as COM2
    serial.SetActive(true);
    EXPECT_FALSE(serial.Active());
    EXPECT_EQ(serial.ErrorCode(), ENOENT);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("COM2"), std::string::npos) << told[0];

    serial.SetPort(1);
    Open();
    TSerial second;
    second.NotifyErrors = tp::neNone;
    second.SetActive(true);
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(second.ErrorCode(), EBUSY);
    EXPECT_EQ(told.size(), 1u); // muted

    serial.SetActive(false);
    second.SetActive(true);
    EXPECT_TRUE(second.Active()); // free again after the close
}

TEST_F(SerialTest, PortOnlyTakesOneToNine) {
    for (const int port : {0, 10, -1})
        serial.SetPort(port);
    EXPECT_EQ(serial.Port(), 1);
    serial.SetPort(9);
    EXPECT_EQ(serial.Port(), 9);
}

TEST_F(SerialTest, BaudrateSetterReopensOnlyOnChangeAndRejectsInvalidRates) {
    Open();
    EXPECT_EQ(SlaveSpeed(), B9600);
    QueueUnreadBytes();

    serial.SetBaudrate(9600);
    EXPECT_EQ(serial.RxWaiting(), 3) << "same rate must not reopen";

    serial.SetBaudrate(2400);
    EXPECT_TRUE(serial.Active());
    EXPECT_EQ(serial.RxWaiting(), 0) << "a reopen purges the queue";
    EXPECT_EQ(SlaveSpeed(), B2400);

    serial.SetBaudrate(2500);
    EXPECT_EQ(serial.Baudrate(), 2400);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Baudrate is not valid");

    serial.SetBaudrate(256000); // a rate without a driver constant still opens
    EXPECT_TRUE(serial.Active());
    EXPECT_EQ(told.size(), 1u) << told.back();
}

TEST_F(SerialTest, QueueSizeSettersAndActivatingAnOpenPortReopen) {
    Open();
    QueueUnreadBytes();
    serial.SetRxQueueSize(serial.RxQueueSize());
    EXPECT_EQ(serial.RxWaiting(), 0);

    QueueUnreadBytes();
    serial.SetActive(true);
    EXPECT_TRUE(serial.Active());
    EXPECT_EQ(serial.RxWaiting(), 0);

    serial.SetActive(false);
    serial.SetDataBits(tp::d8bit); // closed: stored only
    EXPECT_FALSE(serial.Active());
    EXPECT_EQ(serial.DataBits(), tp::d8bit);
}

TEST_F(SerialTest, ClosedPortIsReportedByNotifyMode) {
    struct Case {
        tp::eNotifyErr mode;
        std::size_t dialogs;
        int events;
    };
    for (const Case& c : {Case{tp::neDialog, 1, 0}, Case{tp::neEvent, 0, 1}, Case{tp::neNone, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        TSerial closed;
        int events = 0;
        closed.OnError = [&] { ++events; };
        closed.OnErrorMessage = TellInto(told);
        closed.NotifyErrors = c.mode;
        told.clear();

        closed.SendByte(0x41);
        EXPECT_EQ(told.size(), c.dialogs);
        if (c.dialogs > 0) {
            EXPECT_EQ(told[0], "The port is not active");
        }
        EXPECT_EQ(events, c.events);
        if (c.mode == tp::neEvent) {
            EXPECT_EQ(closed.ErrorCode(), tp::SerialErrorNotActive);
        }

        closed.NotifyErrors = tp::neNone;
        std::uint8_t byte = 0;
        std::string text = "old";
        EXPECT_EQ(closed.ReceiveByte(byte), 0);
        EXPECT_EQ(closed.ReceiveString(text), 0);
        EXPECT_EQ(text, "");
        EXPECT_EQ(closed.RxWaiting(), 0);
        EXPECT_EQ(closed.TxWaiting(), 0);
    }
}

TEST_F(SerialTest, BytesTravelBothWays) {
    Open();
    serial.SendString("ATZ");
    serial.SendByte(13);
    serial.SendByte(10);
    EXPECT_EQ(pty.Read(5), "ATZ\r\n");

    pty.Write(std::string("he\x00\x83o", 5));
    PumpUntil([&] { return serial.RxWaiting() == 5; });
    std::string text;
    EXPECT_EQ(serial.ReceiveString(text), 5);
    EXPECT_EQ(text, std::string("he\x00\x83o", 5));

    // A silent port: nothing, and no error.
    std::uint8_t byte = 0;
    EXPECT_EQ(serial.ReceiveByte(byte), 0);
    EXPECT_EQ(serial.ReceiveString(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(told.empty());
}

TEST_F(SerialTest, ReceiveByteTakesAByteThatArrivesDuringItsWait) {
    Open();
    std::thread peer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty.Write("Q");
    });
    std::uint8_t byte = 0;
    int got = 0;
    while ((got = serial.ReceiveByte(byte)) == 0) {
    }
    peer.join();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(byte, 'Q');
}

TEST_F(SerialTest, StringLongerThanTheTransmitQueueIsRefusedWhenWaitingForRoom) {
    serial.SetTxQueueSize(4);
    Open();
    EXPECT_FALSE(serial.SendString("12345"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "String too long for Tx buffer");
    EXPECT_EQ(serial.ErrorCode(), tp::SerialErrorStringTooLong);

    serial.WaitOnTxFull = false;
    EXPECT_TRUE(serial.SendString("12345"));
    EXPECT_EQ(pty.Read(5), "12345");
}

TEST_F(SerialTest, RxDataIsReportedOncePerArrival) {
    int calls = 0;
    serial.OnRxData = [&] { ++calls; }; // leaves the bytes unread, as a busy transaction does
    Open();
    pty.Write("a");
    PumpUntil([&] { return calls == 1; });
    PumpFor(100);
    EXPECT_EQ(calls, 1) << "unread bytes must not be reported again";
    pty.Write("b");
    PumpUntil([&] { return calls == 2; });
    EXPECT_EQ(serial.RxWaiting(), 2);
}

TEST_F(SerialTest, HandlerMayCloseAndReopenThePort) {
    int calls = 0;
    serial.OnRxData = [&] {
        ++calls;
        serial.SetActive(true); // as a handler that reconnects would
    };
    Open();
    pty.Write("a");
    PumpUntil([&] { return calls == 1; });
    EXPECT_TRUE(serial.Active());
    pty.Write("b");
    PumpUntil([&] { return calls == 2; });
    serial.OnRxData = [&] {
        ++calls;
        serial.SetActive(false);
    };
    pty.Write("c");
    PumpUntil([&] { return calls == 3; });
    EXPECT_FALSE(serial.Active());
}

TEST_F(SerialTest, ClosingWhileBytesStreamInNeverBlocks) {
    // The watcher is often waiting for a hand-over that the closing thread has not served yet.
    int calls = 0;
    serial.OnRxData = [&] { ++calls; };
    Open();
    std::atomic<bool> streaming = true;
    std::thread peer([&] {
        while (streaming)
            pty.Write("z");
    });
    for (int i = 0; i < 200; ++i) {
        serial.SetActive(true);
        if (i % 10 == 0)
            tp::PumpEvents();
    }
    PumpUntil([&] { return calls > 0; });
    streaming = false;
    serial.SetActive(false); // its purge frees a writer stuck on a full queue
    peer.join();
    EXPECT_FALSE(serial.Active());
}

TEST_F(SerialTest, TxEmptyFollowsASend) {
    bool empty = false;
    serial.OnTxEmpty = [&] { empty = true; };
    Open();
    serial.SendString("ping");
    PumpUntil([&] { return empty; });
    EXPECT_EQ(pty.Read(4), "ping");
}

TEST_F(SerialTest, PeerHangingUpClosesThePortWithOneReport) {
    struct Case {
        const char* name;
        bool readAfterHangUp; // the reader or the watcher finds out first
    };
    for (const Case& c : {Case{"read", true}, Case{"watcher", false}}) {
        SCOPED_TRACE(c.name);
        tp::test::PtyPair peer;
        peer.LinkAs(ports, 1);
        TSerial port;
        int errors = 0;
        port.NotifyErrors = tp::neEvent;
        port.OnError = [&] { ++errors; };
        port.SetActive(true);
        ASSERT_TRUE(port.Active());
        peer.HangUp();

        if (c.readAfterHangUp) {
            std::uint8_t byte = 0;
            EXPECT_EQ(port.ReceiveByte(byte), 0);
        }
        PumpUntil([&] { return !port.Active(); });
        PumpFor(20); // a late report from the other side would show now
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(port.ErrorCode(), EIO);

        port.SetActive(true); // the device is gone
        EXPECT_FALSE(port.Active());
        EXPECT_EQ(port.ErrorCode(), ENOENT);
    }
}

} // namespace
