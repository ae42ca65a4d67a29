#include "BlockCodec.h"
#include "PtyClient.h"
#include "ScannerProcess.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

using tp::scanner::EncodeBlock;

namespace {

const char* const TwoScans = "store F 111; store M 22; press-download; quit";

std::string Ack(unsigned char number) {
    return EncodeBlock(number, "\x06");
}

// Plays the PC up to the ACK of the header.
void StartDownload(PtyClient& pc) {
    ASSERT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    ASSERT_EQ(pc.receive(24).size(), 24u);
    pc.send(Ack(1));
}

TEST(Faults, WrongCheckByteOnceThenSoundResendsUntilTheRetriesRunOut) {
    ScannerProcess scanner(ScriptedScanner(TwoScans, {"--bad-bcc", "2"}));
    PtyClient pc(scanner.portLink());
    StartDownload(pc);
    std::string bad = EncodeBlock(2, "F111");
    bad.back() = static_cast<char>(~bad.back());
    EXPECT_EQ(pc.receiveBlock(), bad);
    for (int resend = 1; resend <= 3; ++resend) {
        pc.send(Bytes("82 02 15 83 16"));
        EXPECT_EQ(pc.receiveBlock(), EncodeBlock(2, "F111")) << "resend " << resend;
    }
    pc.send(Bytes("82 02 15 83 16"));
    EXPECT_EQ(scanner.waitForLine("exchange failed"), "exchange failed: block 2 refused 4 times");
    EXPECT_EQ(pc.receiveRest(), "");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(Faults, EachFaultPutsItsBytesOnTheLine) {
    struct Case {
        std::vector<std::string> options;
        std::string blockAfterFirstScan; // what the PC receives after acknowledging block 2
        std::string line;                // the scanner's report
    };
    std::string lost = EncodeBlock(3, "M22");
    lost.erase(2, 1);
    const Case cases[] = {
        {{"--lose-byte", "3"}, lost, "exchange failed: no answer to block 3"},
        {{"--repeat-block", "2"}, EncodeBlock(2, "F111"), "exchange failed: no answer to block 2"},
        {{"--silent-from", "3"}, "", "exchange failed: silent from block 3"},
        {{"--hangup-at", "3"}, "", "hangup"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--answer-timeout", "1500"});
        ScannerProcess scanner(ScriptedScanner(TwoScans, options));
        PtyClient pc(scanner.portLink());
        StartDownload(pc);
        EXPECT_EQ(pc.receiveBlock(), EncodeBlock(2, "F111")) << c.options[0];
        pc.send(Ack(2));
        // The PC stays silent now; the scanner gives up (or is gone) and the line closes when it ends.
        EXPECT_EQ(pc.receiveRest(), c.blockAfterFirstScan) << c.options[0];
        EXPECT_EQ(scanner.waitForLine(c.line.substr(0, 6)), c.line) << c.options[0];
        EXPECT_EQ(scanner.wait(), 0);
        EXPECT_EQ(access(scanner.portLink().c_str(), F_OK), -1) << c.options[0];
    }
}

TEST(Faults, NoiseGoesBeforeEveryBlock) {
    ScannerProcess scanner(ScriptedScanner("store F 111; press-download; quit", {"--noise", "11 22"}));
    PtyClient pc(scanner.portLink());
    EXPECT_EQ(pc.receiveBlock(), Bytes("11 22 82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    EXPECT_EQ(pc.receive(26).substr(0, 4), Bytes("11 22 82 01"));
    pc.send(Ack(1));
    EXPECT_EQ(pc.receiveBlock(), Bytes("11 22") + EncodeBlock(2, "F111"));
    pc.send(Ack(2));
    EXPECT_EQ(pc.receiveBlock(), Bytes("11 22 82 03 04 83 06"));
    pc.send(Ack(3));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 1 scans, 4 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(Faults, ScanInsteadOfRequestAndAFaultySecondExchangeAfterClear) {
    ScannerProcess scanner(
        ScriptedScanner("store F 111; press-download; fault clear; fault bad-bcc 0; press-download; quit",
                        {"--scan-instead-of-request", "--answer-timeout", "1500"}));
    PtyClient pc(scanner.portLink());
    EXPECT_EQ(pc.receiveBlock(), EncodeBlock('W', "F111"));
    EXPECT_EQ(scanner.waitForLine("exchange failed"),
              "exchange failed: scanned a bar code instead of requesting");
    // Now the request itself is damaged; the PC's NAK for block 0 brings a sound one.
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 AC"));
    pc.send(Bytes("82 00 15 83 14"));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    pc.receive(24);
    pc.send(Ack(1));
    pc.receiveBlock();
    pc.send(Ack(2));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 03 04 83 06"));
    pc.send(Ack(3));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 1 scans, 4 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
}

} // namespace
