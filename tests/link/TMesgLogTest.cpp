#include "common/TickSource.h"
#include "link/TMesg.h"
#include "link/TSerial.h"
#include "platform/Store.h"
#include "settings/DebugLog.h"
#include "support/PtyPair.h"
#include "support/TempHome.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The debug log lines of receptions and sends, read back from a real log file.
class MesgLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto key = tp::StoreKey::Open("\\Software\\Norvane\\TallyLink", true);
        key->WriteDWord("DBUG", 1);
        key.reset();
        tp::DebugOpen();
        ASSERT_TRUE(tp::DebugEnabled()) << tp::DebugStartError();
        pty.LinkAs(home.Ports() + "/COM1");
        serial.SetDataBits(tp::d8bit);
        serial.SetActive(true);
        ASSERT_TRUE(serial.Active());
        mesg.Init(serial, keyboardMode);
    }

    void TearDown() override { tp::DebugClose(); }

    // The texts of the log lines written since the last call, without their time stamps.
    std::vector<std::string> NewLines() {
        const std::string content = tp::test::ReadFile(tp::DebugFileName());
        std::vector<std::string> lines;
        for (std::size_t start = consumed; start < content.size();) {
            const std::size_t end = content.find("\r\n", start);
            if (end == std::string::npos)
                break;
            lines.push_back(content.substr(start + 20, end - start - 20));
            start = end + 2;
        }
        consumed = content.size();
        return lines;
    }

    tp::test::TempHome home;
    tp::test::PtyPair pty;
    tp::TSerial serial;
    bool keyboardMode = false; // the connection's mode, which the block watches
    tp::TMesg mesg;
    std::size_t consumed = 0;
};

TEST_F(MesgLogTest, ReceptionsAndSendsAreLoggedInHex) {
    NewLines();
    pty.Write("\x11\x22\x82\x00\x06\x83\x07"s);
    EXPECT_EQ(mesg.Receive(), 0);
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"<- 11 <> STX", "<- 22 <> STX", "<- 82 00 06 83 07 "}));

    keyboardMode = true;
    pty.Write("\x82\x00\x52\x83\x50"s);
    EXPECT_EQ(mesg.Receive(), 252);
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"-> 55 55", "<- 82 00 52 83 50 ", "[BCC wrong]"}));
    keyboardMode = false;
    pty.Read(2);

    pty.Write("\x82\x80\x06\x83\x87");
    EXPECT_EQ(mesg.Receive(), 251);
    EXPECT_EQ(NewLines().back(), "[invalid block number]");

    mesg.Clear();
    mesg.Add('L');
    mesg.AddETX();
    EXPECT_TRUE(mesg.Send(0));
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"-> 82 00 4C 83 4D "}));
}

TEST_F(MesgLogTest, FailedWaitsSayWhy) {
    NewLines();
    mesg.Connecting = true;
    QTimer::singleShot(0, [this] { mesg.ReceiveDeadline = tp::TickCount(); });
    EXPECT_EQ(mesg.Receive(), 255);
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"<- ", "[unable to establish connection]"}));

    // The mode changes after the start byte was answered: the scanner has let the scan go, so the
    // block is still waited for; here the line goes quiet and the wait ends as a lost connection.
    pty.Write("\x82\x01"s);
    QTimer::singleShot(0, [this] { keyboardMode = true; });
    EXPECT_EQ(mesg.Receive(), 254);
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"-> 55 55", "<- 82 01 ", "[timeout (connection lost)]"}));
}

} // namespace
