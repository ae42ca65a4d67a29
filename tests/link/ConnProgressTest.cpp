#include "link/DownloadProgress.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    std::uint32_t dataLen;
    std::uint16_t expected;
    int percent;
};

TEST(ConnProgress, RoundsHalvesToEvenAndNeverPassesHundred) {
    const ProgressCase cases[] = {
        {0, 0, 100},     // nothing announced: every block shows 100
        {500, 0, 100},   //
        {0, 200, 0},     //
        {1, 200, 0},     // 0.5 -> 0 (even)
        {3, 200, 2},     // 1.5 -> 2 (even)
        {5, 200, 2},     // 2.5 -> 2
        {7, 200, 4},     // 3.5 -> 4
        {2, 3, 67},      // 66.67
        {1, 3, 33},      //
        {200, 200, 100}, //
        {201, 200, 100}, // more than announced stays at 100
        {32770, 1, 100}, // a count that would wrap past 255 stays at 100 too
        {32770, 65535, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tp::ProgressPercent(c.dataLen, c.expected), c.percent) << c.dataLen << "/" << c.expected;
}

TEST(ConnProgress, TitleText) {
    EXPECT_EQ(tp::ProgressTitle(0), "0% complete");
    EXPECT_EQ(tp::ProgressTitle(100), "100% complete");
}

} // namespace
