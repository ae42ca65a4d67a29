#include "WedgeRig.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace tp::test {
namespace {

bool Reported(const std::string& output, const char* line) {
    return output.find(line) != std::string::npos;
}

// SIGTERM while a scan is on its way (paced at 110 baud its block takes about a second and a half): a
// scan whose start byte was answered is received and typed before the program ends; one not answered
// stays in the scanner. Either way every answered scan is typed, and nothing else.
TEST(WedgeEndWithScan, SigtermWhileAScanArrivesLosesNoAnsweredScan) {
    WedgeRig rig;
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--baud", "110", "--answer-timeout", "3000"}));
    ASSERT_TRUE(rig.StartWedge({"--model", "R-4080", "--backend", "print"})) << rig.wedge->Errors();
    rig.ScannerCommand("scan F 0036000291452");
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // places the signal, checks no time
    rig.wedge->Signal(SIGTERM);
    EXPECT_EQ(rig.wedge->Wait(), 0) << rig.wedge->Errors();
    std::string reports;
    while (!Reported(reports, "scan answered") && !Reported(reports, "scan not answered") &&
           !Reported(reports, "hangup") && rig.scanner->Running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reports = rig.scanner->Output();
    }
    const bool answered = Reported(reports, "scan answered");
    const std::string typed = rig.wedge->Output();
    EXPECT_EQ(typed, answered
                         ? "down 48\nup 48\ndown 51\nup 51\ndown 54\nup 54\ndown 48\nup 48\ndown 48\nup "
                           "48\ndown 48\nup 48\ndown 50\nup 50\ndown 57\nup 57\ndown 49\nup 49\ndown 52\nup "
                           "52\ndown 53\nup 53\ndown 50\nup 50\ndown 13\nup 13\n"
                         : "")
        << reports;
}

} // namespace
} // namespace tp::test
