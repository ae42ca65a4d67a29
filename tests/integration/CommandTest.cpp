#include "LinkFixture.h"
#include "common/Hex.h"
#include "support/PtyPair.h"

#include <QTimer>
#include <algorithm>
#include <termios.h>

namespace tp {

// Reaches one transaction of the controller without the dialog around it.
struct TConnTestAccess {
    static bool Cmd(TConn& conn, char letter) { return conn.Cmd(letter); }
};

namespace test {
namespace {

using CommandTest = LinkFixture;

const std::string Request("\x82\x00\x52\x83\x53", 5);

TEST_F(CommandTest, SendUserIdGoesOutAsNibblesAndNeedsTheAck) {
    StartScanner('Q', {"--no-pace"});
    std::copy_n("12345678", 8, conn->ConfigBlock().begin());
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('U'));
    EXPECT_EQ(scanner->WaitForLine("command "), "command U done: user ID \"12345678\"");
    EXPECT_EQ(scanner->ReceivedHex(), "82 00 55 03 01 03 02 03 03 03 04 03 05 03 06 03 07 03 08 83 5C");
    EXPECT_EQ(view.infos.back(), " transmitting configuration data ... ");
    EXPECT_NE(std::find(view.titles.begin(), view.titles.end(), "50% complete"), view.titles.end());
    EXPECT_NE(std::find(view.titles.begin(), view.titles.end(), "100% complete"), view.titles.end());
}

TEST_F(CommandTest, SendConfigurationSendsAllSixteenBytes) {
    StartScanner('Q', {"--no-pace"});
    const std::uint8_t block[16] = {0x40, 0x06, 0x40, 0x01, 0x40, 0x06, 0x40, 0x06,
                                    0xC0, 0x3F, 0x04, 0x00, 0x00, 0x00, 0x43, 0x4F};
    std::copy_n(block, 16, conn->ConfigBlock().begin());
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('C'));
    EXPECT_EQ(scanner->WaitForLine("command ").rfind("command C done", 0), 0u);
    std::string nibbles = "C";
    for (const std::uint8_t b : block) {
        nibbles += static_cast<char>(b >> 4);
        nibbles += static_cast<char>(b & 0x0F);
    }
    EXPECT_EQ(scanner->ReceivedHex(), BlockHex(0, nibbles));
}

TEST_F(CommandTest, ReadConfigurationDecodesTheAnswer) {
    StartScanner('Q', {"--no-pace", "--serial", "AB;CD123", "--user-id", "USER0001", "--firmware", "2.01",
                       "--config", "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"});
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('S'));
    EXPECT_EQ(scanner->ReceivedHex(), "82 00 53 83 52");
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(conn->ConfigBlock()[i], i + 1);
    EXPECT_EQ(conn->Readback().SerialNumber, "ABKCD123");
    EXPECT_EQ(conn->Readback().UserID, "USER0001");
    EXPECT_EQ(conn->Readback().Firmware, "2.01");
}

TEST_F(CommandTest, SetTimeSendsTheClockAndTheThreeFlags) {
    StartScanner('R', {"--no-pace"});
    conn->ConfigBlock()[12] = 1;
    conn->ConfigBlock()[13] = 0;
    conn->ConfigBlock()[14] = 1;
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('T'));
    scanner->WaitForExchangeEnd();
    const std::string received = scanner->ReceivedHex();
    ASSERT_EQ(received.size(), 35u * 3 - 1);
    EXPECT_EQ(received.substr(0, 8), "82 00 54");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(received.substr(9 + 6 * i, 4), "03 0") << i; // an ASCII digit, high nibble first
    EXPECT_EQ(received.substr(9 + 72, 17), "00 01 00 00 00 01");
}

TEST_F(CommandTest, ScanInsteadOfRequestIsAProtocolError) {
    StartScanner('Q', {"--no-pace", "--scan-instead-of-request"});
    // Pressed once the dialog has reopened the port: the reopen drops what arrived before, and a scan,
    // unlike the request, is not sent again.
    QTimer::singleShot(100, [this] { scanner->Command("press-download"); });
    EXPECT_FALSE(conn->ScannerCmd('C'));
    EXPECT_EQ(ui.Texts, std::vector<std::string>{"Unrecoverable protocol error."});
    EXPECT_EQ(view.beeps, 2);
}

TEST_F(CommandTest, MissingAckFailsQuietlyForTheWindowToReport) {
    EnableDebugLog();
    SpeedUpClock(50);
    StartScanner('Q', {"--no-pace", "--silent-from", "1"});
    scanner->Command("press-download");
    EXPECT_FALSE(conn->ScannerCmd('U'));
    EXPECT_TRUE(ui.Texts.empty());
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("TConn.ScannerCmd(U);"), std::string::npos);
    EXPECT_NE(log.find("TConn.configure(U);"), std::string::npos);
    EXPECT_NE(log.find("C/U: no ack error"), std::string::npos);
    EXPECT_NE(log.find("Cmd() failed"), std::string::npos);
}

// The far end played by the test itself, for answers the virtual scanner never gives.
class PlayedScannerTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        pair.LinkAs(home.Ports() + "/COM1");
        options.ScannerModel = tp::ScannerModel::R4080;
        ASSERT_TRUE(conn->Connect(1));
    }
    // Queues the request when the dialog asks for the button and `answer` when the command goes out.
    void PlayScanner(const std::string& answer) {
        view.onInfo = [this, answer](const std::string& info) {
            if (info.find("press download button") != std::string::npos)
                pair.Write(Request);
            else if (info.find("transmitting") != std::string::npos)
                pair.Write(answer);
        };
    }
    PtyPair pair;
};

TEST_F(PlayedScannerTest, ReadConfigurationRefusesAnAnswerOneByteShort) {
    EnableDebugLog();
    std::string answer(2 + 71, '\x01');
    answer[0] = '\x82';
    answer[1] = '\x01';
    answer += '\x83';
    std::uint8_t check = 0;
    for (const char c : answer)
        check ^= static_cast<std::uint8_t>(c);
    answer += static_cast<char>(check);
    PlayScanner(answer);
    EXPECT_FALSE(conn->ScannerCmd('S'));
    EXPECT_EQ(HexBytes(pair.ReadAvailable()), "82 00 53 83 52");
    EXPECT_NE(DebugLogText().find("S: receive error"), std::string::npos) << DebugLogText();
    EXPECT_TRUE(ui.Texts.empty());
}

TEST_F(PlayedScannerTest, SetTimeSucceedsWithASilentScanner) {
    SpeedUpClock(50);
    PlayScanner("");
    EXPECT_TRUE(conn->ScannerCmd('T'));
    EXPECT_EQ(HexBytes(pair.ReadAvailable()).substr(0, 8), "82 00 54");
}

TEST_F(PlayedScannerTest, ShowingWithoutATransactionLetterIsAnInternalError) {
    EXPECT_FALSE(conn->ScannerCmd(0));
    EXPECT_EQ(ui.Captions, std::vector<std::string>{"INTERNAL ERROR!"});
    EXPECT_EQ(ui.Texts, std::vector<std::string>{"Variable \"func\" not set in procedure TConn.Timer1Timer"});
}

TEST_F(PlayedScannerTest, ConnectOpensAtTheRateOfTheModel) {
    const std::pair<std::uint8_t, speed_t> cases[] = {{'R', B9600}, {'Q', B2400}, {0, B2400}};
    for (const auto& [model, speed] : cases) {
        options.ScannerModel = ScannerModelFromLetter(model);
        ASSERT_TRUE(conn->Reconnect());
        termios settings{};
        ASSERT_EQ(tcgetattr(pair.Slave(), &settings), 0);
        EXPECT_EQ(cfgetospeed(&settings), speed) << int(model);
        EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    }
}

TEST_F(PlayedScannerTest, CommandOnAClosedPortIsRefused) {
    conn->Disconnect();
    EXPECT_FALSE(TConnTestAccess::Cmd(*conn, 'U'));
    EXPECT_EQ(ui.Texts,
              std::vector<std::string>{"Port not active. Please select port from the drop-down box first."});
}

} // namespace
} // namespace test
} // namespace tp
