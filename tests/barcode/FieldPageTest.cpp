#include "barcode/FieldPage.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(FieldPage, LabelsNumberTheChosenSlots) {
    const auto view = RefreshFieldPage({1, 0, 2, 4}, FieldSeparator::Comma);
    EXPECT_EQ(view.FieldLabels, (std::array<std::string, 4>{"Field1", "", "Field2", "Field3"}));
    EXPECT_EQ(view.SeparatorLabel, ",");
    EXPECT_EQ(view.SeparatorVisible, (std::array<bool, 3>{false, true, true}));
}

TEST(FieldPage, SeparatorVisibility) {
    struct Case {
        std::array<int, 4> choices;
        std::array<bool, 3> visible;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {false, false, false}}, {{1, 2, 0, 0}, {true, false, false}},
        {{0, 2, 3, 0}, {false, true, false}},  {{0, 0, 3, 4}, {false, false, true}},
        {{0, 0, 0, 4}, {false, false, false}}, {{1, 2, 3, 4}, {true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshFieldPage(c.choices, FieldSeparator::Tab).SeparatorVisible, c.visible);
}

TEST(FieldPage, SeparatorCaptionsAndTexts) {
    EXPECT_EQ(RefreshFieldPage({1, 2, 0, 0}, FieldSeparator::Tab).SeparatorLabel, "HT");
    EXPECT_EQ(RefreshFieldPage({1, 2, 0, 0}, FieldSeparator::Space).SeparatorLabel, "Sp");
    EXPECT_EQ(RefreshFieldPage({1, 2, 0, 0}, FieldSeparator::None).SeparatorLabel, "");
    const OutputFormat format = OutputFormatFor({1, 7, -1, 3}, FieldSeparator::Semicolon);
    EXPECT_EQ(format.Fields, (std::array<std::uint8_t, 4>{1, 0, 0, 3}));
    EXPECT_EQ(format.Separator, ";");
    EXPECT_EQ(OutputFormatFor({1, 2, 0, 0}, FieldSeparator::None).Separator, "");
}

} // namespace
} // namespace tp
