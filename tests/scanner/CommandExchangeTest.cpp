#include "BlockCodec.h"
#include "ConfigCrc.h"
#include "PtyClient.h"
#include "ScannerProcess.h"
#include "ScannerState.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

using namespace tp::scanner;

namespace {

// Opens the exchange as the PC does: takes the request and sends the command block.
void SendCommand(PtyClient& pc, const std::string& letterAndData) {
    ASSERT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(EncodeBlock(0, letterAndData));
}

TEST(CommandExchange, AnswersEachCommandAsTheModelDoes) {
    const std::string clock = "121526103000" + Bytes("01 00 01");
    struct Case {
        const char* model;
        std::string command;
        std::string answer;
        std::string line;
    };
    const Case cases[] = {
        {"R-4080", "U" + ToNibbles("12345678"), Bytes("82 01 06 83 06"),
         "command U done: user ID \"12345678\""},
        {"R-4080", "C" + ToNibbles(FactoryConfigBlock()), Bytes("82 01 06 83 06"), "command C done"},
        {"R-4020", "T" + ToNibbles(clock), Bytes("82 01 06 83 06"), "command T done: clock 121526103000"},
        // The R-4080 has no clock; malformed and unknown commands are refused the same way.
        {"R-4080", "T" + ToNibbles(clock), Bytes("82 01 15 83 15"), "exchange failed: refused command"},
        {"R-4080", "C" + ToNibbles("short"), Bytes("82 01 15 83 15"), "exchange failed: refused command"},
        {"R-4080", "U" + std::string("\x10\x01", 2) + ToNibbles("2345678"), Bytes("82 01 15 83 15"),
         "exchange failed: refused command"},
        {"R-4080", "X", Bytes("82 01 15 83 15"), "exchange failed: refused command"},
    };
    for (const Case& c : cases) {
        ScannerProcess scanner(ScriptedScanner("press-download; quit", {"--model", c.model}));
        PtyClient pc(scanner.portLink());
        SendCommand(pc, c.command);
        EXPECT_EQ(pc.receiveBlock(), c.answer) << c.command[0] << " " << c.model;
        EXPECT_TRUE(scanner.waitForLine("download button pressed") != "");
        EXPECT_EQ(scanner.readLine().substr(0, c.line.size()), c.line) << c.command[0] << " " << c.model;
        EXPECT_EQ(scanner.wait(), 0);
    }
}

TEST(CommandExchange, UserIdCommandOnTheLineAsTheProgramSendsIt) {
    ScannerProcess scanner(ScriptedScanner("press-download; status; quit"));
    PtyClient pc(scanner.portLink());
    ASSERT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 55 03 01 03 02 03 03 03 04 03 05 03 06 03 07 03 08 83 5C"));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 01 06 83 06"));
    EXPECT_NE(scanner.waitForLine("status:").find("user ID \"12345678\""), std::string::npos);
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(CommandExchange, ReadConfigurationReturnsWhatWasSentWithItsCrc) {
    std::string config = Bytes("10 82 20 83 30 04 40 85 40 3F 09 00 00 77");
    SealConfigBlock(config);
    ScannerProcess scanner(ScriptedScanner("press-download; press-download; press-download; quit",
                                           {"--serial", "00;12345", "--user-id", "AB", "--firmware", "2.3"}));
    PtyClient pc(scanner.portLink());

    const auto readBack = [&pc](std::string& info) {
        SendCommand(pc, "S");
        const std::string answer = pc.receive(76);
        ASSERT_EQ(answer.size(), 76u); // 75 bytes through ETX, then the check byte
        EXPECT_EQ(answer.substr(0, 2), Bytes("82 01"));
        EXPECT_EQ(static_cast<unsigned char>(answer[74]), Etx);
        EXPECT_EQ(BlockCheck(answer), 0);
        ASSERT_TRUE(FromNibbles(answer.substr(2, 72), info));
    };
    std::string info;
    readBack(info);
    EXPECT_EQ(info.substr(0, 16), FactoryConfigBlock());
    EXPECT_EQ(info.substr(16), "00;12345AB      2.3 ");

    SendCommand(pc, "C" + ToNibbles(config));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 01 06 83 06"));
    readBack(info);
    EXPECT_EQ(info.substr(0, 16), config);
    EXPECT_TRUE(ConfigBlockSealed(info.substr(0, 16)));
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(CommandExchange, ClockCommandStampsLaterScansOfAnR4020) {
    ScannerProcess scanner(
        ScriptedScanner("store F 1; press-download; store F 2; store @010199000000 F 3; press-download; quit",
                        {"--model", "R-4020"}));
    PtyClient pc(scanner.portLink());
    SendCommand(pc, "T" + ToNibbles("121526103000" + Bytes("01 01 00")));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 01 06 83 06"));
    EXPECT_EQ(scanner.waitForLine("command T"), "command T done: clock 121526103000");

    SendCommand(pc, "L");
    pc.receive(24);
    pc.send(EncodeBlock(1, "\x06"));
    std::vector<std::string> payloads;
    for (unsigned char number = 2; number <= 5; ++number) {
        const std::string block = pc.receiveBlock();
        ASSERT_GE(block.size(), 5u);
        payloads.push_back(block.substr(2, block.size() - 4));
        pc.send(EncodeBlock(number, "\x06"));
    }
    EXPECT_EQ(payloads[0], "F1") << "stored before time stamps were switched on";
    ASSERT_EQ(payloads[1].size(), 15u);
    const std::string stamp = payloads[1].substr(1, 12);
    long long set = 0, stamped = 0;
    ASSERT_TRUE(ParseClockText("121526103000", set));
    ASSERT_TRUE(ParseClockText(stamp, stamped)) << stamp;
    EXPECT_EQ(payloads[1][0], 'T');
    EXPECT_EQ(payloads[1].substr(13), "F2");
    EXPECT_GE(stamped, set) << "the clock runs on from where the PC set it";
    EXPECT_EQ(payloads[2], "T010199000000F3") << "a scan with its own stamp keeps it";
    EXPECT_EQ(payloads[3], "\x04");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(CommandExchange, KeepsAConfigurationWithABadCrcAsGiven) {
    ScannerProcess scanner(ScriptedScanner("press-download; quit",
                                           {"--config", "40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4E"}));
    PtyClient pc(scanner.portLink());
    SendCommand(pc, "S");
    std::string info;
    ASSERT_TRUE(FromNibbles(pc.receive(76).substr(2, 72), info));
    EXPECT_FALSE(ConfigBlockSealed(info.substr(0, 16)));
    EXPECT_EQ(scanner.wait(), 0);
}

} // namespace
