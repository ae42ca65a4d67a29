#include "typing/portal/PortalKeyboardBackend.h"

#include "portal/PrivatePortal.h"
#include "support/TempHome.h"
#include "typing/Keyboard.h"

#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tp {
namespace {

using test::PrivatePortal;

const QString selectV1 = QStringLiteral("SelectDevices types=1 persist_mode=- restore_token=-");
const QString selectV2 = QStringLiteral("SelectDevices types=1 persist_mode=2 restore_token=-");

class PortalBackend : public ::testing::Test {
protected:
    // The layout the back end reads: characters outside it are refused.
    void SetUp() override {
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
        unsetenv("XKB_DEFAULT_VARIANT");
        unsetenv("XDG_CURRENT_DESKTOP"); // the desktop's own layout settings are tests of their own
    }
    test::TempHome m_home;
};

TEST_F(PortalBackend, AsksForAKeyboardInOrderAndStopsWhereThePortalRefuses) {
    struct Case {
        int version;
        QString refused;
        QStringList calls; // up to and with the Close of a session that was opened
        bool opened;
    };
    const Case cases[] = {
        {1, {}, {"CreateSession", selectV1, "Start", "Close"}, true},
        {2, {}, {"CreateSession", selectV2, "Start", "Close"}, true},
        {1, "CreateSession", {"CreateSession"}, false},
        {1, "SelectDevices", {"CreateSession", selectV1, "Close"}, false},
        {2, "Start", {"CreateSession", selectV2, "Start", "Close"}, false},
    };
    for (const auto& c : cases) {
        const test::TempHome home; // no token from an earlier case
        PrivatePortal portal(c.version, c.refused);
        std::string error;
        {
            auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
            EXPECT_EQ(keyboard != nullptr, c.opened) << c.refused.toStdString();
            if (keyboard) {
                const TypedLine line(*keyboard, "a");
                keyboard->TypeCharacter('a', 0);
            }
        }
        QStringList calls = portal.Calls();
        calls.removeIf([](const QString& call) { return call.startsWith("key "); });
        EXPECT_EQ(calls.join(" | ").toStdString(), c.calls.join(" | ").toStdString())
            << c.version << " " << c.refused.toStdString();
        if (!c.opened) {
            EXPECT_NE(error.find("refused by the user"), std::string::npos) << error;
        }
    }
}

TEST_F(PortalBackend, TypesKeysymsAndLeavesNothingPressed) {
    PrivatePortal portal(1);
    std::string error;
    auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
    ASSERT_TRUE(keyboard) << error;
    {
        const TypedLine line(*keyboard, "aB");
        keyboard->TypeCharacter('a', 0);
        keyboard->TypeCharacter('B', 0); // the compositor finds the level of B itself
        keyboard->PressKey(Key::A, ModCtrl | ModShift);
        keyboard->PressKey(Key::Return, 0);
        keyboard->PressKey(Key::Shift, ModShift); // a tap of Shift alone
    }
    EXPECT_FALSE(keyboard->LineFailed());
    // First a tap of Shift that wakes the new remote keyboard, which drops its first key.
    const QStringList expected{"key 65505 1", "key 65505 0", "key 97 1",    "key 97 0",
                               "key 66 1",    "key 66 0",    "key 65507 1", "key 65505 1",
                               "key 97 1",    "key 97 0",    "key 65505 0", "key 65507 0",
                               "key 65293 1", "key 65293 0", "key 65505 1", "key 65505 0"};
    EXPECT_EQ(portal.Calls().mid(3).join(" | ").toStdString(), expected.join(" | ").toStdString());
}

TEST_F(PortalBackend, KeepsTheRestoreTokenAndOffersItNextTime) {
    PrivatePortal portal(2);
    std::string error;
    PortalKeyboardBackend::Open(portal.Bus(), error).reset();
    PortalKeyboardBackend::Open(portal.Bus(), error).reset();
    QStringList calls = portal.Calls();
    calls.removeIf([](const QString& call) { return call.startsWith("key "); });
    ASSERT_EQ(calls.size(), 8) << calls.join(" | ").toStdString();
    // In the store, not among the settings an options file carries.
    const std::string store = test::ReadFile(m_home.StorePath());
    EXPECT_NE(store.find("token-from-stub"), std::string::npos);
    EXPECT_NE(store.find("\\RemoteDesktop]"), std::string::npos) << store;
    EXPECT_EQ(calls[1], selectV2);
    EXPECT_EQ(calls[5], "SelectDevices types=1 persist_mode=2 restore_token=token-from-stub");
}

TEST_F(PortalBackend, RefusesALineWithACharacterTheLayoutLacksWhole) {
    PrivatePortal portal(1);
    std::string error;
    auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
    ASSERT_TRUE(keyboard) << error;
    const QStringList opened = portal.Calls();
    EXPECT_FALSE(keyboard->LayoutHasCharacter(0xE9));
    {
        const TypedLine line(*keyboard, "a\xE9\xFC\xE9");
        keyboard->TypeCharacter('a', 0);
        for (const unsigned char ch : {0xE9, 0xFC, 0xE9})
            keyboard->TypeCharacter(ch, 0);
        keyboard->PressKey(Key::Return, 0);
    }
    // The user is told which characters, each once.
    EXPECT_EQ(keyboard->LineProblem(), "Line not typed: the keyboard layout has no key for \"\xE9\xFC\".");
    EXPECT_EQ(portal.Calls().size(), opened.size()); // not a key of it
    {
        const TypedLine line(*keyboard, "a");
        keyboard->TypeCharacter('a', 0);
    }
    EXPECT_FALSE(keyboard->LineFailed());
    EXPECT_EQ(portal.Calls().mid(opened.size()).join(" | ").toStdString(), "key 97 1 | key 97 0");
}

TEST_F(PortalBackend, SendsAsKeysWhatTheCompositorWouldLookUpOnAFourthLevel) {
    // On the French layout "$" is also the fourth level (Shift+AltGr) of the "4" key, which comes first in
    // keycode order: looked up by keysym, the key's first level "'" would be typed.
    setenv("XKB_DEFAULT_LAYOUT", "fr", 1);
    PrivatePortal portal(1);
    std::string error;
    auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
    ASSERT_TRUE(keyboard) << error;
    struct Case {
        unsigned char ch;
        std::uint8_t modifiers;
        const char* calls;
    };
    const Case cases[] = {
        {'$', 0, "code 27 1 | code 27 0"},                                     // its own key, unshifted
        {0xB0, 0, "key 65505 1 | code 12 1 | code 12 0 | key 65505 0"},        // "°": Shift and ")"
        {0xB0, ModShift, "key 65505 1 | code 12 1 | code 12 0 | key 65505 0"}, // Shift held once
        {'$', ModCtrl, "key 65507 1 | code 27 1 | code 27 0 | key 65507 0"},   // the user's Ctrl around it
        {'a', 0, "key 97 1 | key 97 0"},                                       // first found on its own level
        {'#', 0, "key 35 1 | key 35 0"},                                       // AltGr, which mutter presses
    };
    for (const auto& c : cases) {
        const int before = static_cast<int>(portal.Calls().size());
        {
            const TypedLine line(*keyboard, std::string(1, static_cast<char>(c.ch)));
            keyboard->TypeCharacter(c.ch, c.modifiers);
        }
        EXPECT_FALSE(keyboard->LineFailed());
        EXPECT_EQ(portal.Calls().mid(before).join(" | ").toStdString(), c.calls) << int(c.ch);
    }
}

TEST_F(PortalBackend, CountsAsMissingWhatNoLevelWithinShiftAndAltGrTypes) {
    // Canadian multilingual has "¡" only on levels beyond Shift and AltGr, which the compositor cannot reach.
    struct Case {
        const char* layout;
        const char* variant;
        unsigned char ch;
        bool has;
    };
    const Case cases[] = {{"ca", "multix", 0xA1, false},
                          {"ca", "multix", 'a', true},
                          {"fr", "", '$', true},
                          {"fr", "", 0xB0, true}};
    PrivatePortal portal(1);
    for (const auto& c : cases) {
        setenv("XKB_DEFAULT_LAYOUT", c.layout, 1);
        setenv("XKB_DEFAULT_VARIANT", c.variant, 1);
        std::string error;
        auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
        ASSERT_TRUE(keyboard) << error;
        EXPECT_EQ(keyboard->LayoutHasCharacter(c.ch), c.has) << c.layout << " " << int(c.ch);
    }
}

TEST_F(PortalBackend, TypesWithTheLayoutTheDesktopSetsOverTheSystemOne) {
    // The system's layout is us; the desktop's settings, read as the desktop reads them (GNOME's through
    // gsettings, from a settings file of this test's own), name another.
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    struct Case {
        const char* desktop;
        const char* sources; // GNOME's input sources; the current one is the first recently used
        const char* mruSources;
        const char* kxkbrc;
        unsigned char ch;
        bool has;
    };
    const Case cases[] = {
        {"GNOME", "[('xkb', 'fr')]", "@a(ss) []", "", 0xE9, true}, // "é"
        {"GNOME", "[('xkb', 'fr')]", "@a(ss) []", "", '$', true},
        {"GNOME", "[('xkb', 'us'), ('xkb', 'de+nodeadkeys')]", "[('xkb', 'de+nodeadkeys')]", "", 0xFC, true},
        {"GNOME", "[('xkb', 'us'), ('xkb', 'de+nodeadkeys')]", "[('xkb', 'us')]", "", 0xFC, false},
        // An input method is no layout: the system's layout is the next best guess.
        {"GNOME", "[('ibus', 'mozc-jp'), ('xkb', 'fr')]", "@a(ss) []", "", 0xE9, false},
        {"KDE", "[('xkb', 'fr')]", "@a(ss) []", "[Layout]\nLayoutList=de,fr\nUse=true\n", 0xFC, true},
        {"KDE", "[('xkb', 'fr')]", "@a(ss) []", "[Layout]\nLayoutList=de,fr\nUse=false\n", 0xFC, false},
    };
    PrivatePortal portal(1);
    for (const auto& c : cases) {
        const test::TempHome home; // its own settings file and kxkbrc
        setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
        for (const auto& [key, value] :
             {std::pair{"sources", c.sources}, std::pair{"mru-sources", c.mruSources}})
            ASSERT_EQ(QProcess::execute("gsettings", {"set", "org.gnome.desktop.input-sources", key, value}),
                      0);
        test::WriteFile(home.ConfigHome() + "/kxkbrc", c.kxkbrc);
        std::string error;
        auto keyboard = PortalKeyboardBackend::Open(portal.Bus(), error);
        ASSERT_TRUE(keyboard) << error;
        EXPECT_EQ(keyboard->LayoutHasCharacter(c.ch), c.has)
            << c.desktop << " " << c.sources << " " << int(c.ch);
    }
}

TEST_F(PortalBackend, IsChosenInAWaylandSessionAndSurvivesKeysAskedForWhileItOpens) {
    // GNOME's case: a Wayland session without a virtual keyboard, a portal on the session bus, no X.
    PrivatePortal portal(1);
    setenv("DBUS_SESSION_BUS_ADDRESS", portal.Address().toUtf8().constData(), 1);
    setenv("WAYLAND_DISPLAY", "tallyport-test-no-compositor", 1);
    unsetenv("DISPLAY");
    // A scan typed while the portal asks for consent (its answers come through the event loop).
    std::string nested;
    const OptionsRecord options;
    QTimer::singleShot(0, [&nested, &options] {
        TypingSession(options).TypeString("x");
        nested = Keyboard().Name();
    });
    EXPECT_EQ(Keyboard().Name(), "portal");
    EXPECT_EQ(nested, "none");
    EXPECT_EQ(portal.Calls().mid(0, 3).join(" | ").toStdString(),
              ("CreateSession | " + selectV1 + " | Start").toStdString());
}

} // namespace
} // namespace tp
