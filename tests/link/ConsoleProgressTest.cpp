#include "common/TickSource.h"
#include "link/ConsoleConnView.h"
#include "link/ProgressLine.h"
#include "link/RecordBuffer.h"
#include "support/PtyPair.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tp {
namespace {

TEST(ProgressLine, FiguresAppearOnceThereIsEnoughToTellThem) {
    const struct {
        unsigned percent;
        std::uint32_t bytes, bytesAtStart;
        std::uint64_t elapsedMs;
        const char* expected;
    } cases[] = {
        {0, 0, 0, 0, "0% complete"},
        {42, 1234, 0, 999, "42% complete  1234 bytes"}, // under a second: no rate yet
        {50, 1200, 200, 4000, "50% complete  1200 bytes  250 B/s  0:05 left"},
        {1, 240, 0, 1000, "1% complete  240 bytes  240 B/s  1:39 left"},
        {1, 240, 0, 60000, "1% complete  240 bytes  4 B/s  1:39:00 left"},
        {100, 2400, 0, 10000, "100% complete  2400 bytes  240 B/s"}, // nothing left to wait for
        {30, 500, 500, 5000, "30% complete  500 bytes"},             // nothing has flowed since the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressLineText(c.percent, c.bytes, c.bytesAtStart, c.elapsedMs), c.expected)
            << c.expected;
}

class ConsoleProgressTest : public ::testing::Test {
protected:
    ConsoleProgressTest() {
        SetTickSource([this] { return now; });
    }
    ~ConsoleProgressTest() override { SetTickSource({}); }

    // Runs a download's calls on `view`: the first figure, an instruction, then data in blocks.
    void download(ConsoleConnView& view, std::initializer_list<std::pair<int, std::uint16_t>> steps) {
        view.ShowDialog();
        view.SetProgress(0, 0);
        view.SetInfo(" Please connect scanner to COM1 and press download button on scanner! ");
        for (const auto& [percent, bytes] : steps) {
            now += 1000;
            view.SetProgress(percent, bytes);
        }
        view.HideDialog();
    }

    std::uint64_t now = 5000;
};

TEST_F(ConsoleProgressTest, TerminalGetsOneLineRewrittenInPlace) {
    test::PtyPair pty;
    std::FILE* out = fdopen(dup(pty.Slave()), "w");
    ASSERT_NE(out, nullptr);
    {
        ConsoleConnView view(out);
        download(view, {{10, 100}, {60, 600}, {100, 1000}});
    }
    std::fclose(out);
    EXPECT_EQ(pty.ReadAvailable(), "\r0% complete\033[K\n"
                                   "Please connect scanner to COM1 and press download button on scanner!\n"
                                   "\r10% complete  100 bytes\033[K"
                                   "\r60% complete  600 bytes  500 B/s  0:01 left\033[K"
                                   "\r100% complete  1000 bytes  450 B/s\033[K\n");
}

TEST_F(ConsoleProgressTest, LogGetsAPlainLineEveryTenPercent) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ConsoleConnView view(out);
    download(view, {{3, 30}, {9, 90}, {10, 100}, {15, 150}, {55, 550}, {100, 1000}});
    std::rewind(out);
    char text[512] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(text, length),
              "0% complete\n"
              "Please connect scanner to COM1 and press download button on scanner!\n"
              "10% complete  100 bytes\n"
              "55% complete  550 bytes\n"
              "100% complete  1000 bytes\n");
}

TEST_F(ConsoleProgressTest, QuietPrintsNothing) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ConsoleConnView view(out);
    view.SetQuiet(true);
    download(view, {{50, 500}, {100, 1000}});
    view.Beep(2000, 150);
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
}

} // namespace
} // namespace tp
