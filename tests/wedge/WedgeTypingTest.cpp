#include "WedgeRig.h"
#include "keyboard/KeyRecorder.h"
#include "support/Xvfb.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace tp::test {
namespace {

// Keyboard mode end to end: the virtual scanner sends keyboard-mode scans, `tallyport-cli wedge`
// types them through XTEST on a display of our own, and our recording client, which has the focus,
// tells what arrived. Run on a US and a German layout.
class WedgeTyping : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ok()) << m_server.Error();
        ASSERT_TRUE(m_server.SetLayout(GetParam())) << "setxkbmap " << GetParam();
        m_recorder = std::make_unique<KeyRecorder>(m_server.DisplayName());
        ASSERT_TRUE(m_recorder->Ok());
    }

    bool startWedge(const std::vector<std::string>& arguments) {
        return rig.StartWedge(arguments, {{"DISPLAY", m_server.DisplayName()}});
    }

    // Waits until `length` characters have arrived (or the wedge has ended), then ends the wedge and
    // returns everything the client received.
    std::string typedText(std::size_t length) {
        while (m_recorder->Text().size() < length && rig.wedge->Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rig.wedge->Signal(SIGINT);
        EXPECT_EQ(rig.wedge->Wait(), 0) << rig.wedge->Errors();
        EXPECT_EQ(rig.wedge->Output(), "");
        EXPECT_FALSE(m_recorder->AnyModifierDown());
        return m_recorder->Text();
    }

    WedgeRig rig;
    Xvfb m_server;
    std::unique_ptr<KeyRecorder> m_recorder;
};

TEST_P(WedgeTyping, EachScanArrivesAsItsFormattedLineAndTerminator) {
    // Header characters that need AltGr on a German keyboard; y and z swap places there.
    ASSERT_TRUE(rig.Set("CB-G-HDR", "1"));
    ASSERT_TRUE(rig.Set("ED-G-HDR", "<@{"));
    ASSERT_TRUE(rig.Set("ED-G-UID", "USER-01"));
    ASSERT_TRUE(rig.Set("ED-G-SN", "SN-4711"));
    ASSERT_TRUE(rig.Set("CO-FS-F2", "2"));  // user ID
    ASSERT_TRUE(rig.Set("CO-FS-F3", "3"));  // serial number
    ASSERT_TRUE(rig.Set("RB-FS-FS4", "1")); // semicolon
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(startWedge({"--model", "R-4080"})) << rig.wedge->Errors();

    // The second scan comes while the first may still be typed.
    ASSERT_TRUE(rig.Scan("F 0036000291452"));
    ASSERT_TRUE(rig.Scan("X Zoo-yz 42"));
    const std::string expected = "<@{036000291452;USER-01;SN-4711\r"
                                 "<@{Zoo-yz 42;USER-01;SN-4711\r";
    EXPECT_EQ(typedText(expected.size()), expected);
}

TEST_P(WedgeTyping, CharactersTheLayoutLacksArriveFromAnOptionsFile) {
    const std::string optionsPath = rig.home.Root() + "/latin1.reg";
    WriteFile(optionsPath, "REGEDIT4\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"
                           "\"CB-G-HDR\"=dword:00000001\r\n"
                           "\"ED-G-HDR\"=hex:43,61,66,E9,20,D0,A4,20\r\n"
                           "\"RB-KB-RET\"=dword:00000000\r\n"
                           "\"RB-KB-TAB\"=dword:00000001\r\n\r\n");
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(startWedge({"--model", "R-4080", "--options", optionsPath})) << rig.wedge->Errors();
    ASSERT_TRUE(rig.Scan("F 0036000291452"));
    const std::string expected = "Caf\xE9 \xD0\xA4 036000291452\t";
    EXPECT_EQ(typedText(expected.size()), expected);
}

TEST_P(WedgeTyping, TwoThousandCharacterLineArrivesWhole) {
    // One keyboard-mode block carries at most 127 payload bytes. A longer line comes from Code 128 labels
    // joined by FNC2: each full block (letter K, Start B, FNC2, 124 symbol values) is held back for the
    // next, and the first label without FNC2 ends the line. Nothing is typed for a held-back label.
    ASSERT_TRUE(rig.Set("CB-K-F2NBL", "1"));
    ASSERT_TRUE(rig.StartScanner("R-4080", {"--no-pace"}));
    ASSERT_TRUE(startWedge({"--model", "R-4080"})) << rig.wedge->Errors();

    std::string line;
    for (std::size_t i = 0; line.size() < 2000; ++i)
        line.push_back(static_cast<char>(0x20 + i % 95)); // every printable ASCII character, in turn
    constexpr std::size_t perBlock = 124;
    for (std::size_t start = 0; start < line.size(); start += perBlock) {
        const bool last = start + perBlock >= line.size();
        std::string record = last ? "hex 4B 68" : "hex 4B 68 61";
        for (std::size_t i = start; i < std::min(line.size(), start + perBlock); ++i) {
            char value[4];
            std::snprintf(value, sizeof value, " %02X", line[i] - 0x20); // Code 128 set B value
            record += value;
        }
        ASSERT_TRUE(rig.Scan(record));
    }
    EXPECT_EQ(typedText(line.size() + 1), line + "\r");
}

INSTANTIATE_TEST_SUITE_P(Layouts, WedgeTyping, ::testing::Values("us", "de"));

} // namespace
} // namespace tp::test
