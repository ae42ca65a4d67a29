#include "common/FillTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(FillTemplate, ReplacesMarkersInOrder) {
    struct Case {
        const char* templ;
        std::vector<std::string> values;
        const char* expected;
    };
    const Case cases[] = {
        {"Port %1 on %2", {"COM3", "R-4020"}, "Port COM3 on R-4020"},
        {"%1%1", {"ab"}, "abab"},
        {"no markers", {"x"}, "no markers"},
        {"%2 stays", {"x"}, "%2 stays"},
        // The second pass fills a marker that the first value brought in.
        {"%1", {"<%2>", "y"}, "<y>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tp::FillTemplate(c.templ, c.values), c.expected) << c.templ;
}

} // namespace
