#include "typing/portal/UserLayoutChoice.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// "layout(variant) model options, from source"
std::string chosenText(const UserLayout& user) {
    const LayoutName& name = user.name;
    std::string text = name.layout + (name.variant.empty() ? "" : "(" + name.variant + ")");
    if (!name.model.empty())
        text += " " + name.model;
    if (!name.options.empty())
        text += " " + name.options;
    return text + ", from " + user.source;
}

const std::string fromGnome = ", from the GNOME input source";
const std::string fromKde = ", from KDE's keyboard settings (kxkbrc)";
const std::string fromEnvironment = ", from XKB_DEFAULT_LAYOUT";
const std::string fromConsole = ", from the console's layout (/etc/default/keyboard)";

TEST(UserLayoutChoice, FollowsTheCurrentGnomeInputSource) {
    struct Case {
        const char* sources;
        std::optional<std::string> mru;
        std::string chosen;
        std::optional<std::string> xkbOptions = std::nullopt;
    };
    const std::string usDe = "[('xkb', 'us'), ('xkb', 'de+nodeadkeys')]";
    const Case cases[] = {
        {usDe.c_str(), "[('xkb', 'de+nodeadkeys'), ('xkb', 'us')]", "de(nodeadkeys)" + fromGnome},
        {usDe.c_str(), "@a(ss) []", "us" + fromGnome},  // never switched
        {usDe.c_str(), std::nullopt, "us" + fromGnome}, // unreadable: the configured order
        {usDe.c_str(), "garbled", "us" + fromGnome},
        // A source the user removed since does not count.
        {usDe.c_str(), "[('xkb', 'fr'), ('xkb', 'de+nodeadkeys')]", "de(nodeadkeys)" + fromGnome},
        {"[('xkb','fr+oss')]", std::nullopt, "fr(oss)" + fromGnome},
        // Double quotes where a value holds a single quote, and escapes.
        {R"(  [("xkb", "it"), ('xkb', 'o\'k')]  )", std::nullopt, "it" + fromGnome},
        {"[('xkb', 'be'), ('ibus', 'mozc-jp')]", "[('ibus', 'mozc-jp'), ('xkb', 'be')]",
         "ch, from XKB_DEFAULT_LAYOUT"},
        // GNOME's XKB options go with every input source.
        {"[('xkb', 'fr')]", std::nullopt, "fr lv3:ralt_alt,compose:menu" + fromGnome,
         "['lv3:ralt_alt', 'compose:menu']"},
        {"[('xkb', 'fr')]", std::nullopt, "fr" + fromGnome, "@as []"},
        {"[('xkb', 'fr')]", std::nullopt, "fr" + fromGnome, "['lv3:ralt_alt'"},
    };
    for (const auto& c : cases) {
        LayoutSettings settings;
        settings.currentDesktop = "ubuntu:GNOME";
        settings.gnomeSources = c.sources;
        settings.gnomeMruSources = c.mru;
        settings.gnomeXkbOptions = c.xkbOptions;
        settings.environmentLayout = "ch";
        EXPECT_EQ(chosenText(ChooseUserLayout(settings)), c.chosen)
            << c.sources << " " << c.mru.value_or("-");
    }
}

TEST(UserLayoutChoice, PassesOverGnomeSettingsItCannotUseAndSaysWhy) {
    struct Case {
        std::optional<std::string> sources;
        const char* why;
    };
    const Case cases[] = {
        {std::nullopt, "cannot be read (gsettings: No such schema"},
        {"@a(ss) []", "no input source"},
        {"[('ibus', 'mozc-jp'), ('xkb', 'us')]", "not a keyboard layout (ibus mozc-jp)"},
        {"[('xkb', '+nodeadkeys')]", "names no layout"},
        {"[('xkb', 'us')", "garbled"},
        {"[('xkb', 'us]", "garbled"},
        {"[('xkb')]", "garbled"},
        {"('xkb', 'us')", "garbled"},
        {"[('xkb', 'us')] [('xkb', 'de')]", "garbled"},
        {"[('xkb', 'us'),]", "garbled"},
        {"", "garbled"},
    };
    for (const auto& c : cases) {
        LayoutSettings settings;
        settings.currentDesktop = "GNOME";
        settings.gnomeSources = c.sources;
        settings.gnomeError = "gsettings: No such schema “org.gnome.desktop.input-sources”";
        settings.consoleKeyboard = "XKBLAYOUT=\"be\"\n";
        const UserLayout user = ChooseUserLayout(settings);
        EXPECT_EQ(chosenText(user), "be" + fromConsole) << c.sources.value_or("-");
        ASSERT_EQ(user.passedOver.size(), 1u);
        EXPECT_NE(user.passedOver[0].find(c.why), std::string::npos) << user.passedOver[0];
    }
}

TEST(UserLayoutChoice, TakesKdesFirstLayoutWhenKdeSetsThem) {
    struct Case {
        std::optional<std::string> kxkbrc;
        std::string chosen;
    };
    const Case cases[] = {
        {"[$Version]\nupdate_info=kxkb.upd:remove-empty-lists\n\n[Layout]\nDisplayNames=,\nLayoutList=de, "
         "us\n"
         "Model=pc104\nOptions=grp:alt_shift_toggle\nResetOldOptions=true\nUse=true\nVariantList=nodeadkeys,"
         "\n",
         "de(nodeadkeys) pc104 grp:alt_shift_toggle" + fromKde},
        {"[Layout]\r\nUse = True\r\nLayoutList=fr\r\n", "fr" + fromKde},
        {"[Layout]\nLayoutList=de\nUse=false\n", "ch" + fromEnvironment},
        {"[Layout]\nLayoutList=de\n", "ch" + fromEnvironment}, // Use unset: the system's layout
        {"[Layout]\nUse=true\nLayoutList=\n", "ch" + fromEnvironment},
        {"[Other]\nUse=true\nLayoutList=de\n", "ch" + fromEnvironment},
        {"Use=true\nLayoutList=de\n[Layout]\n", "ch" + fromEnvironment},
        {std::nullopt, "ch" + fromEnvironment},
    };
    for (const auto& c : cases) {
        LayoutSettings settings;
        settings.currentDesktop = "KDE";
        settings.gnomeSources = "[('xkb', 'it')]"; // another desktop's settings do not count
        settings.kxkbrc = c.kxkbrc;
        settings.environmentLayout = "ch";
        EXPECT_EQ(chosenText(ChooseUserLayout(settings)), c.chosen) << c.kxkbrc.value_or("-");
    }
}

TEST(UserLayoutChoice, FallsBackToTheEnvironmentThenTheConsoleThenUs) {
    struct Case {
        std::optional<std::string> environmentLayout;
        std::optional<std::string> console;
        std::string chosen;
    };
    const std::string console = "# XKBLAYOUT=\"fr\"\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"de,us\"\nXKBVARIANT=''\n"
                                "XKBOPTIONS=\"\"\nBACKSPACE=\"guess\"\n";
    const Case cases[] = {
        {"fr", console, "fr(bepo) pc104 lv3:ralt_switch" + fromEnvironment},
        {"", console, "de,us pc105" + fromConsole},
        {std::nullopt, console, "de,us pc105" + fromConsole},
        {std::nullopt, "XKBMODEL=pc105\n", "us, from the default"},
        {std::nullopt, std::nullopt, "us, from the default"},
    };
    for (const auto& c : cases) {
        LayoutSettings settings;
        settings.environmentLayout = c.environmentLayout;
        settings.environmentVariant = "bepo";
        settings.environmentModel = "pc104";
        settings.environmentOptions = "lv3:ralt_switch";
        settings.consoleKeyboard = c.console;
        EXPECT_EQ(chosenText(ChooseUserLayout(settings)), c.chosen) << c.environmentLayout.value_or("-");
    }
}

} // namespace
} // namespace tp
