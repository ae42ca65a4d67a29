#include "common/TextLines.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(TextLinesTest, SplitsOnEitherLineEndAndKeepsInnerEmptyLines) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("a"), Lines{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\n\r\n\nb"), (Lines{"a", "", "", "b"}));
    EXPECT_EQ(SplitLines("a\rb\r"), Lines{"a\rb"}); // a lone CR inside a line is data
}

} // namespace
} // namespace tp
