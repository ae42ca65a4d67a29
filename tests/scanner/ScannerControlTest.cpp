#include "PtyClient.h"
#include "ScannerProcess.h"
#include "ScannerTestSupport.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

TEST(ScannerControl, CommandsOnStandardInputAndQuit) {
    ScannerProcess scanner({"--no-pace"});
    ASSERT_TRUE(Exists(scanner.portLink()));
    scanner.writeInput("store F 1234; fault noise 11\nbogus\nstatus\n");
    const std::string status = scanner.readLine();
    EXPECT_NE(status.find("1 scans, 5 bytes"), std::string::npos) << status;
    EXPECT_NE(status.find("faults noise 11"), std::string::npos) << status;
    scanner.writeInput("quit\n");
    EXPECT_EQ(scanner.readLine(), "bye");
    EXPECT_EQ(scanner.wait(), 0);
    EXPECT_NE(scanner.errors().find("unknown command \"bogus\""), std::string::npos) << scanner.errors();
    EXPECT_FALSE(Exists(scanner.portLink()));
}

TEST(ScannerControl, EndsOnSigtermEvenInTheMiddleOfAnExchange) {
    ScannerProcess scanner({"--no-pace", "--no-stdin", "--script", "press-download"});
    PtyClient pc(scanner.portLink());
    pc.receiveBlock(); // the scanner now waits for the PC's command
    scanner.signal(SIGTERM);
    EXPECT_EQ(scanner.waitForLine("bye"), "bye");
    EXPECT_EQ(scanner.wait(), 0);
    EXPECT_EQ(pc.receiveRest(), "");
    EXPECT_FALSE(Exists(scanner.portLink()));
}

TEST(ScannerControl, HangupFromStandardInputClosesTheLine) {
    ScannerProcess scanner({"--no-pace", "--script", "press-download"});
    PtyClient pc(scanner.portLink());
    pc.receiveBlock();
    scanner.writeInput("hangup\n");
    EXPECT_EQ(pc.receiveRest(), "");
    EXPECT_EQ(scanner.waitForLine("hangup"), "hangup");
    EXPECT_EQ(scanner.wait(), 0);
}

TEST(ScannerControl, EndOfInputEndsItOnlyWhenAsked) {
    ScannerProcess asked({"--exit-on-eof"});
    asked.closeInput();
    EXPECT_EQ(asked.readLine(), "bye");
    EXPECT_EQ(asked.wait(), 0);

    ScannerProcess notAsked({"--script", "wait 50; status"});
    notAsked.closeInput();
    EXPECT_EQ(notAsked.readLine().substr(0, 7), "status:") << "still serving after its input ended";
    notAsked.signal(SIGTERM);
    EXPECT_EQ(notAsked.wait(), 0);
}

TEST(ScannerControl, WarnsWhenThePcPortSpeedDiffersFromTheModel) {
    ScannerProcess scanner({"--no-pace", "--answer-timeout", "10"});
    PtyClient pc(scanner.portLink());
    pc.setSpeed(B9600);
    scanner.writeInput("scan F 1; status\n");
    pc.receiveBlock(); // left unanswered
    EXPECT_NE(scanner.waitForLine("status:").find("PC port 9600 baud"), std::string::npos);
    pc.setSpeed(B2400);
    scanner.writeInput("scan F 2; quit\n");
    EXPECT_EQ(scanner.wait(), 0);
    EXPECT_EQ(scanner.errors(),
              "tallyport-scanner: the PC's port is set to 9600 baud; the R-4080 talks at 2400\n");
}

TEST(ScannerControl, TracesEveryByteEachWay) {
    char folder[] = "/tmp/tallyport-trace-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string tracePath = std::string(folder) + "/trace.txt";
    {
        ScannerProcess scanner(ScriptedScanner("scan M AB; quit", {"--trace", tracePath}));
        PtyClient pc(scanner.portLink());
        pc.receive(1);
        pc.send(Bytes("55 55"));
        EXPECT_EQ(scanner.waitForLine("scan"), "scan answered");
        EXPECT_EQ(scanner.wait(), 0);
    }
    std::ifstream file(tracePath);
    std::stringstream trace;
    trace << file.rdbuf();
    EXPECT_NE(trace.str().find(" TX 82 57 4D 41 42 83 "), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find(" RX 55 55"), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find(" -- scan answered"), std::string::npos) << trace.str();
    std::remove(tracePath.c_str());
    rmdir(folder);
}

TEST(ScannerControl, RefusesBadArgumentsAndNamesTheBadMemoryLine) {
    char folder[] = "/tmp/tallyport-memory-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string memory = std::string(folder) + "/bad.scans";
    std::ofstream(memory) << "F 0036000291452\nF0036000291452\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--memory", memory}, memory + ":2: record letter must be followed by one blank and the data"},
        {{"--model", "R-9999"}, "--model must be R-4020 or R-4080"},
        {{"--serial", "123456789"}, "--serial holds at most 8 characters"},
        {{"--config", "40 06"}, "--config needs 16 hexadecimal bytes"},
        {{"--bad-bcc", "x"}, "bad-bcc needs a block index"},
        {{"--script", "press-download; jump"}, "unknown command \"jump\""},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--fill-bytes"}, "--fill-bytes needs a value"},
    };
    for (const Case& c : cases) {
        const ScannerRun run = RunScannerToEnd(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "") << c.arguments[0];
    }
    std::remove(memory.c_str());
    rmdir(folder);
}

TEST(ScannerControl, SelfTestHelpAndVersion) {
    const ScannerRun selfTest =
        RunScannerToEnd({"--self-test", "--no-pace", "--memory",
                         TALLYPORT_SOURCE_DIR "/tools/scanner/samples/all-symbologies.scans"});
    EXPECT_EQ(selfTest.status, 0) << selfTest.output;
    EXPECT_EQ(selfTest.output.rfind("self-test passed: R-4080 downloaded 27 scans", 0), 0u)
        << selfTest.output;

    const ScannerRun help = RunScannerToEnd({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word :
         {"--link", "--memory", "--fill-bytes", "--hangup-at", "press-download", "scan RECORD"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;

    const ScannerRun version = RunScannerToEnd({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "Tallyport V1.341\n");
}

} // namespace
