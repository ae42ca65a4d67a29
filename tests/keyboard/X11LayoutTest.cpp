#include "support/Xvfb.h"
#include "typing/x11/X11KeyboardBackend.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// What the user's layout has a key for decides whether the key map's modifiers can join a character;
// keys are labelled by what they type in that layout.
TEST(X11Layout, KnowsTheCharactersAndKeyLabelsOfUsAndGerman) {
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    const struct {
        const char* layout;
        std::string has;
        std::string lacks;
        std::string labelOfSemicolonKey;
    } layouts[] = {
        {"us", "aA1!;\" q", "\xE9\xFC", ";"},
        {"de", "zyY@{!\xFC\xDF", "\xE9", "\xD6"},
    };
    for (const auto& layout : layouts) {
        ASSERT_TRUE(server.SetLayout(layout.layout));
        std::string error;
        auto keyboard = X11KeyboardBackend::Open(server.DisplayName().c_str(), error);
        ASSERT_TRUE(keyboard) << error;
        for (const char ch : layout.has)
            EXPECT_TRUE(keyboard->LayoutHasCharacter(static_cast<unsigned char>(ch)))
                << layout.layout << " " << ch;
        for (const char ch : layout.lacks)
            EXPECT_FALSE(keyboard->LayoutHasCharacter(static_cast<unsigned char>(ch))) << layout.layout;
        EXPECT_EQ(keyboard->KeyLabel(LetterKey('Z')), "Z");
        EXPECT_EQ(keyboard->KeyLabel(Key::Semicolon), layout.labelOfSemicolonKey) << layout.layout;
        EXPECT_EQ(keyboard->KeyLabel(Key::Escape), "Escape");
    }
}

} // namespace
} // namespace tp
