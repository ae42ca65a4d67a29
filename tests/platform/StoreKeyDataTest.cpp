#include "platform/StoreDocument.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

std::string nameOf(int i) {
    return "Value-" + std::to_string(i);
}

StoreValue dword(const std::string& name, std::uint32_t number) {
    return {name, StoreValueType::DWord, number, {}};
}

// Enough values to outgrow the name index several times, rewritten in another case, some erased and
// written again: every name must still find its own value, in the order of first writing.
TEST(StoreKeyDataTest, LookupsStayRightThroughGrowthRewritesAndErasures) {
    constexpr int count = 300;
    StoreKeyData key("Software");
    for (int i = 0; i < count; ++i)
        key.Set(dword(nameOf(i), static_cast<std::uint32_t>(i)));
    for (int i = 0; i < count; i += 2)
        key.Set(dword("VALUE-" + std::to_string(i), static_cast<std::uint32_t>(i + 1000)));
    for (int i = 0; i < count; i += 3)
        EXPECT_TRUE(key.Erase("value-" + std::to_string(i)));
    EXPECT_FALSE(key.Erase(nameOf(0)));
    key.Set(dword("value-0", 7));

    std::vector<std::string> expectedOrder;
    for (int i = 1; i < count; ++i)
        if (i % 3 != 0)
            expectedOrder.push_back(nameOf(i));
    expectedOrder.push_back("value-0");
    ASSERT_EQ(key.Values().size(), expectedOrder.size());
    for (std::size_t v = 0; v < expectedOrder.size(); ++v)
        EXPECT_EQ(key.Values()[v].name, expectedOrder[v]);

    for (int i = 1; i < count; ++i) {
        const StoreValue* found = key.Find("vAlUe-" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << i;
            continue;
        }
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->name, nameOf(i)); // the first spelling is kept
        EXPECT_EQ(found->dword, static_cast<std::uint32_t>(i % 2 == 0 ? i + 1000 : i));
    }
    ASSERT_NE(key.Find("VALUE-0"), nullptr);
    EXPECT_EQ(key.Find("VALUE-0")->dword, 7u);
    EXPECT_EQ(key.Find(""), nullptr);

    // A copy carries a working index of its own.
    StoreKeyData copy = key;
    copy.Set(dword(nameOf(1), 42));
    EXPECT_EQ(copy.Find(nameOf(1))->dword, 42u);
    EXPECT_EQ(key.Find(nameOf(1))->dword, 1u);
}

} // namespace
} // namespace tp
