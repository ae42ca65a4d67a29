#include "WedgeRig.h"
#include "platform/Store.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace tp::test {
namespace {

// The key event lines of typing `digits` (digits and "\r" for Return), one "down VK" / "up VK" each.
std::string keyEvents(const std::string& digits) {
    std::string events;
    for (const char digit : digits) {
        const int vk = digit == '\r' ? 13 : digit;
        events += "down " + std::to_string(vk) + "\nup " + std::to_string(vk) + "\n";
    }
    return events;
}

// The default line of the scan "F 0036000291452": its UPC-A form (the leading 0 of the EAN-13 form goes).
std::string upcaScanEvents() {
    return keyEvents("036000291452\r");
}

class WedgePrint : public ::testing::TestWithParam<const char*> {
protected:
    WedgeRig rig;
};

TEST_P(WedgePrint, OneScanGivesExactlyItsKeyEventsAtTheModelsLineRate) {
    const std::string model = GetParam();
    ASSERT_TRUE(rig.StartScanner(model));
    ASSERT_TRUE(rig.StartWedge({"--model", model, "--backend", "print"})) << rig.wedge->Errors();
    ASSERT_TRUE(rig.Scan("F 0036000291452"));
    ASSERT_TRUE(rig.wedge->WaitForOutput("up 13\n"));
    rig.wedge->Signal(SIGINT);
    EXPECT_EQ(rig.wedge->Wait(), 0);
    EXPECT_EQ(rig.wedge->Output(), upcaScanEvents());
    // The scanner complains when the port does not run at its model's rate.
    EXPECT_EQ(rig.scanner->Errors().find("the PC's port is set to"), std::string::npos)
        << rig.scanner->Errors();
}

INSTANTIATE_TEST_SUITE_P(Models, WedgePrint, ::testing::Values("R-4020", "R-4080"));

class WedgeEnd : public ::testing::TestWithParam<int> {
protected:
    WedgeRig rig;
};

TEST_P(WedgeEnd, SignalEndsKeyboardModeWithSuccessAndFreesThePort) {
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"}));
    rig.wedge->Signal(GetParam());
    EXPECT_EQ(rig.wedge->Wait(), 0) << rig.wedge->Errors();
    EXPECT_EQ(rig.wedge->Output(), "");
    // The port is free again: a second run gets it and types the next scan.
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"})) << rig.wedge->Errors();
    ASSERT_TRUE(rig.Scan("F 0036000291452"));
    EXPECT_TRUE(rig.wedge->WaitForOutput("up 13\n"));
}

INSTANTIATE_TEST_SUITE_P(Signals, WedgeEnd, ::testing::Values(SIGINT, SIGTERM));

TEST(WedgeLine, HangUpEndsKeyboardModeWithFailure) {
    WedgeRig rig;
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"}));
    rig.ScannerCommand("hangup");
    EXPECT_EQ(rig.wedge->Wait(), 1);
    EXPECT_NE(rig.wedge->Errors().find("tallyport-cli: the line on COM1 was hung up"), std::string::npos)
        << rig.wedge->Errors();
    EXPECT_EQ(rig.wedge->Output(), "");
}

TEST(WedgeLine, DamagedScanIsReportedAndTheNextOneTyped) {
    WedgeRig rig;
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"}));
    rig.ScannerCommand("fault bad-bcc 0");
    ASSERT_TRUE(rig.Scan("X damaged"));
    ASSERT_TRUE(rig.wedge->WaitForErrors("Communication failed, please scan barcode again!"));
    rig.ScannerCommand("fault clear");
    ASSERT_TRUE(rig.Scan("F 0036000291452"));
    ASSERT_TRUE(rig.wedge->WaitForOutput("up 13\n"));
    rig.wedge->Signal(SIGTERM);
    EXPECT_EQ(rig.wedge->Wait(), 0);
    EXPECT_EQ(rig.wedge->Output(), upcaScanEvents());
}

TEST(WedgeLine, LabelsHeldBackByFnc2TypeNothingUntilTheLabelThatEndsThem) {
    WedgeRig rig;
    ASSERT_TRUE(rig.Set("CB-K-F2NBL", "1"));
    {
        // The debug log tells when a scan has been handled even if it typed nothing.
        auto key = StoreKey::Open("\\Software\\Norvane\\TallyLink", true);
        ASSERT_TRUE(key);
        key->WriteDWord("DBUG", 1);
        ASSERT_TRUE(key->Close());
    }
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"}));
    // Code 128 symbol values: 68 Start B, 61 FNC2, then "12", "34", "56".
    ASSERT_TRUE(rig.Scan("hex 4B 68 61 11 12"));
    ASSERT_TRUE(rig.Scan("hex 4B 68 13 14"));
    ASSERT_TRUE(rig.wedge->WaitForOutput("up 13\n"));
    ASSERT_TRUE(rig.Scan("hex 4B 68 61 15 16"));
    const std::string log = rig.home.StateHome() + "/tallyport/TLYKDBG.LOG";
    while (Occurrences(ReadFile(log), "TConn.kbw(): end;") < 3 && rig.wedge->Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rig.wedge->Signal(SIGINT);
    EXPECT_EQ(rig.wedge->Wait(), 0);
    EXPECT_EQ(rig.wedge->Output(), keyEvents("1234\r")); // no terminator for a held-back label
    EXPECT_NE(rig.wedge->Errors().find("held back by FNC2 for a following label was not typed: 56\n"),
              std::string::npos)
        << rig.wedge->Errors();
}

struct RefusedStart {
    std::vector<std::string> arguments; // after "wedge"
    int status;
    std::string message;
    std::vector<std::pair<std::string, std::string>> environment = {};
};

TEST(WedgeStart, IsRefusedWithAClearMessage) {
    const RefusedStart cases[] = {
        {{"--model", "R-4080"}, 2, "wedge needs --port COMn"},
        {{"--port", "COM0", "--model", "R-4080"},
         2,
         "--port takes COM1..COM9 or a device path such as /dev/ttyUSB0, not 'COM0'"},
        {{"--port", "COM1", "--model", "R-4090"}, 2, "--model takes R-4020 or R-4080, not 'R-4090'"},
        {{"--port", "COM1", "--model", "R-4080", "--backend", "uinput"}, 2, "unknown back end 'uinput'"},
        {{"--port", "COM1", "--backend", "print"}, 2, "no scanner model chosen"},
        {{"--port", "COM2", "--model", "R-4080", "--backend", "print"}, 1, "Unable to open COM2"},
        {{"--port", "COM1", "--model", "R-4080", "--options", "/nonexistent/options.reg"},
         1,
         "Unable to read options file!"},
        {{"--port", "COM1", "--model", "R-4080"},
         1,
         "cannot open the X display ':9999'",
         {{"DISPLAY", ":9999"}}},
    };
    WedgeRig rig; // only its private home: no port exists
    for (const auto& refused : cases) {
        std::vector<std::string> command{TALLYPORT_CLI, "wedge"};
        command.insert(command.end(), refused.arguments.begin(), refused.arguments.end());
        ChildProcess wedge(command, refused.environment);
        EXPECT_EQ(wedge.Wait(), refused.status) << refused.message;
        EXPECT_NE(wedge.Errors().find(refused.message), std::string::npos) << wedge.Errors();
        EXPECT_EQ(wedge.Output(), "");
    }
}

} // namespace
} // namespace tp::test
