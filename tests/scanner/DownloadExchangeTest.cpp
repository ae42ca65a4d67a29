#include "BlockCodec.h"
#include "PtyClient.h"
#include "ScannerProcess.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

using tp::scanner::EncodeBlock;

namespace {

std::string Ack(unsigned char number) {
    return EncodeBlock(number, "\x06");
}

TEST(DownloadExchange, SendsRequestHeaderDataAndEndOfDataWaitingForEachAck) {
    ScannerProcess scanner(
        ScriptedScanner("store F 0036000291452; store @121526103000 M AB; press-download; quit",
                        {"--serial", "SN;00042", "--user-id", "CLERK7"}));
    char target[128] = {};
    ASSERT_GT(readlink(scanner.portLink().c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(scanner.readyLine(), "port " + std::string(target) + " linked at " + scanner.portLink());

    PtyClient pc(scanner.portLink());
    ASSERT_TRUE(pc.isOpen());
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    // 30 record bytes = 0x001E: the digits of the low byte (1, E) come first, then those of the high byte.
    const std::string header = Bytes("82 01") + "SN;00042CLERK7  " + Bytes("01 0E 00 00 83");
    EXPECT_EQ(pc.receive(24), header + static_cast<char>(tp::scanner::BlockCheck(header)));
    pc.send(Bytes("82 01 06 83 06"));
    EXPECT_EQ(pc.receiveBlock(), EncodeBlock(2, "F0036000291452"));
    pc.send(Bytes("82 02 06 83 05"));
    EXPECT_EQ(pc.receiveBlock(), EncodeBlock(3, "T121526103000MAB"));
    pc.send(Ack(3));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 04 04 83 01"));
    pc.send(Ack(4));

    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 2 scans, 30 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
    EXPECT_EQ(access(scanner.portLink().c_str(), F_OK), -1) << "link left behind";
}

TEST(DownloadExchange, NumbersBlocksModulo128) {
    // 130 scans: data blocks 2..131 go out numbered up to 127 and on from 0; the end of data is number 4.
    ScannerProcess scanner(
        ScriptedScanner("press-download; quit", {"--fill-bytes", std::to_string(130 * 14)}));
    PtyClient pc(scanner.portLink());
    pc.receiveBlock();
    pc.send(Bytes("82 00 4C 83 4D"));
    ASSERT_EQ(pc.receive(24).size(), 24u);
    pc.send(Ack(1));
    std::string numbers;
    for (int index = 2;; ++index) {
        const std::string block = pc.receiveBlock();
        ASSERT_GE(block.size(), 5u) << "line closed at block " << index;
        ASSERT_EQ(tp::scanner::BlockCheck(block), 0) << index;
        ASSERT_EQ(static_cast<unsigned char>(block[1]), index % 128);
        numbers += block[1];
        pc.send(index == 128 ? Bytes("82 00 06 83 07") : Ack(static_cast<unsigned char>(index % 128)));
        if (block == Bytes("82 04 04 83 01") && index == 132)
            break;
    }
    EXPECT_EQ(numbers.substr(125, 4), Bytes("7F 00 01 02"));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 130 scans, 1820 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(DownloadExchange, DeletesTheMemoryWhenTheEndIsAnsweredWithDelete) {
    ScannerProcess scanner(ScriptedScanner("store F 123; press-download; press-download; quit"));
    PtyClient pc(scanner.portLink());
    pc.receiveBlock();
    pc.send(Bytes("82 00 4C 83 4D"));
    pc.receive(24);
    pc.send(Ack(1));
    EXPECT_EQ(pc.receiveBlock(), EncodeBlock(2, "F123"));
    pc.send(Ack(2));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 03 04 83 06"));
    pc.send(EncodeBlock(3, "D"));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 1 scans, 4 bytes, memory deleted");

    // The next download finds an empty memory: length 0, and the end of data right after the header.
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    EXPECT_EQ(pc.receive(24).substr(18, 4), Bytes("00 00 00 00"));
    pc.send(Ack(1));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 02 04 83 07"));
    pc.send(Ack(2));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 0 scans, 0 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(DownloadExchange, AsksAgainOnlyWhenThePcLostTheRequest) {
    ScannerProcess scanner(
        {"--no-pace", "--no-stdin", "--request-repeat", "200", "--script", "press-download; quit"});
    PtyClient pc(scanner.portLink());
    usleep(1000 * 1000); // several repeat periods pass while the request lies unread
    EXPECT_EQ(pc.available(), 5u) << "requests piled up";
    pc.purge(); // the PC opens its port: the request is lost, and the scanner asks again
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    EXPECT_EQ(pc.receive(2), Bytes("82 01")) << "the header follows the command at once";
    pc.receive(22);
    pc.send(Ack(1));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 02 04 83 07"));
    pc.send(Ack(2));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 0 scans, 0 bytes, memory kept");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(DownloadExchange, WakeBytesStartAnR4020Download) {
    ScannerProcess scanner({"--model", "R-4020", "--no-pace", "--exit-on-eof"});
    PtyClient pc(scanner.portLink());
    pc.send(Bytes("41 54 5A 0D 0A")); // a modem probe is no wake-up
    pc.send(Bytes("55 55"));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 00 52 83 53"));
    pc.send(Bytes("82 00 4C 83 4D"));
    pc.receive(24);
    pc.send(Ack(1));
    EXPECT_EQ(pc.receiveBlock(), Bytes("82 02 04 83 07"));
    pc.send(Ack(2));
    EXPECT_EQ(scanner.waitForLine("download done"), "download done: 0 scans, 0 bytes, memory kept");
    scanner.closeInput();
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(DownloadExchange, WakeBytesAreIgnoredWithoutAutomaticDownload) {
    const std::vector<std::string> cases[] = {{"--model", "R-4080"},
                                              {"--model", "R-4020", "--no-auto-download"}};
    for (const auto& options : cases) {
        std::vector<std::string> arguments = {"--no-pace"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ScannerProcess scanner(arguments);
        PtyClient pc(scanner.portLink());
        pc.send(Bytes("55 55"));
        scanner.writeInput("wait 200; quit\n");
        EXPECT_EQ(pc.receiveRest(), "") << options.back();
        EXPECT_EQ(scanner.wait(), 0);
    }
}

TEST(KeyboardScan, SendsAWedgeBlockAnsweredBy5555) {
    ScannerProcess scanner({"--no-pace", "--answer-timeout", "1000"});
    PtyClient pc(scanner.portLink());
    scanner.writeInput("scan F 0036000291452\n");
    const std::string start = pc.receive(1);
    pc.send(Bytes("55 55")); // the PC answers the start byte before the rest arrives
    const std::string expected = EncodeBlock('W', "F0036000291452");
    EXPECT_EQ(start + pc.receive(expected.size() - 1), expected);
    EXPECT_EQ(scanner.readLine(), "scan answered");
    scanner.writeInput("scan M X; quit\n");
    EXPECT_EQ(pc.receiveBlock(), EncodeBlock('W', "MX")); // left unanswered
    EXPECT_EQ(scanner.readLine(), "scan not answered");
    EXPECT_EQ(scanner.wait(), 0);
}

} // namespace
