#include "platform/RegistryScript.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

StoreDocument parseOk(const std::string& text) {
    auto parsed = RegistryScript::Parse(text);
    if (auto* error = std::get_if<std::string>(&parsed))
        ADD_FAILURE() << *error << "\n" << text;
    return std::get_if<StoreDocument>(&parsed) ? std::get<StoreDocument>(parsed) : StoreDocument();
}

TEST(RegistryScriptTest, EveryByteRoundTripsInNamesTextsBlocksAndPaths) {
    const std::string bytes = allBytes();
    // A key path may hold any byte but the separator.
    std::string pathPart = bytes;
    std::erase(pathPart, '\\');
    StoreDocument document;
    StoreKeyData& key = document.FindOrCreate("Software\\" + pathPart);
    key.Set({bytes, StoreValueType::Text, 0, bytes});
    key.Set({"block", StoreValueType::Binary, 0, bytes});
    key.Set({"number", StoreValueType::DWord, 0xFFFFFFFFu, {}});
    key.Set({"", StoreValueType::Text, 0, "default \"quoted\" \\ value\r\n"});

    const std::string text = RegistryScript::Format(document);
    const StoreDocument back = parseOk(text);
    const StoreKeyData* loaded = back.Find("Software\\" + pathPart);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Values().size(), 4u);
    EXPECT_EQ(loaded->Values()[0].name, bytes);
    EXPECT_EQ(loaded->Values()[0].bytes, bytes);
    EXPECT_EQ(loaded->Values()[1].type, StoreValueType::Binary);
    EXPECT_EQ(loaded->Values()[1].bytes, bytes);
    EXPECT_EQ(loaded->Values()[2].dword, 0xFFFFFFFFu);
    EXPECT_EQ(loaded->Values()[3].name, "");
    EXPECT_EQ(loaded->Values()[3].bytes, "default \"quoted\" \\ value\r\n");
    // Each value stays on one line whatever it holds.
    EXPECT_EQ(RegistryScript::Format(back), text);
}

TEST(RegistryScriptTest, WritesTheFamiliarRegistryScriptForm) {
    StoreDocument document;
    StoreKeyData& key = document.FindOrCreate("Software\\Norvane\\TallyLink");
    key.Set({"CB-G-EOF", StoreValueType::DWord, 13, {}});
    key.Set({"VA-SCAMOD", StoreValueType::Binary, 0, "R\x01"});
    key.Set({"ED-G-HDR", StoreValueType::Binary, 0, ""});
    key.Set({"A", StoreValueType::Text, 0, "Tallyport V1.341"});
    EXPECT_EQ(RegistryScript::Format(document), "REGEDIT4\n"
                                                "\n[HKEY_CURRENT_USER]\n"
                                                "\n[HKEY_CURRENT_USER\\Software]\n"
                                                "\n[HKEY_CURRENT_USER\\Software\\Norvane]\n"
                                                "\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\n"
                                                "\"CB-G-EOF\"=dword:0000000D\n"
                                                "\"VA-SCAMOD\"=hex:52,01\n"
                                                "\"ED-G-HDR\"=hex:\n"
                                                "\"A\"=\"Tallyport V1.341\"\n"
                                                "\n; end of store\n");
}

TEST(RegistryScriptTest, ReadsCrLfLowerCaseHexAndContinuedBlocks) {
    const StoreDocument document =
        parseOk("REGEDIT4\r\n\r\n; a comment\r\n[HKEY_CURRENT_USER\\Software\\X]\r\n"
                "\"n\"=dword:0000ff0a\r\n\"b\"=hex:01,02,\\\r\n  03,ab\r\n"
                "\r\n; end of store\r\n");
    const StoreKeyData* key = document.Find("software\\x");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Find("N")->dword, 0xFF0Au);
    EXPECT_EQ(key->Find("b")->bytes, std::string("\x01\x02\x03\xAB"));
}

TEST(RegistryScriptTest, RejectsWhatIsNotACompleteStore) {
    const std::string good =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\S]\n\"a\"=dword:00000001\n\"t\"=\"x\"\n\n; end of store\n";
    ASSERT_TRUE(std::holds_alternative<StoreDocument>(RegistryScript::Parse(good)));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"wrong header", "REGEDIT5\n\n; end of store\n"},
        {"header with a blank", "REGEDIT4 \n\n; end of store\n"},
        {"cut after a value", good.substr(0, good.find("\"t\""))},
        {"cut inside a value", good.substr(0, good.find("\"t\"") + 4)},
        {"cut inside the trailer", good.substr(0, good.size() - 3)},
        {"trailer without line end", good.substr(0, good.size() - 1)},
        {"garbage", "REGEDIT4\n\x01\x02\xff garbage\n; end of store\n"},
        {"value before any key", "REGEDIT4\n\"a\"=dword:00000001\n; end of store\n"},
        {"short dword", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=dword:0001\n; end of store\n"},
        {"bad hex", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=hex:0g\n; end of store\n"},
        {"dangling comma", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=hex:01,\n; end of store\n"},
        {"unclosed text", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"abc\n; end of store\n"},
        {"text with trailing bytes", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"abc\"x\n; end of store\n"},
        {"unknown escape", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"\\q\"\n; end of store\n"},
        {"other root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\S]\n; end of store\n"},
        {"empty path part", "REGEDIT4\n[HKEY_CURRENT_USER\\S\\\\T]\n; end of store\n"},
        {"bad path escape", "REGEDIT4\n[HKEY_CURRENT_USER\\S%4]\n; end of store\n"},
        {"unknown type", "REGEDIT4\n[HKEY_CURRENT_USER\\S]\n\"a\"=hex(2):41,00\n; end of store\n"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(std::holds_alternative<std::string>(RegistryScript::Parse(c.text))) << c.what;
}

TEST(RegistryScriptTest, ErrorNamesTheLine) {
    const auto parsed =
        RegistryScript::Parse("REGEDIT4\n\n[HKEY_CURRENT_USER\\S]\nnonsense\n; end of store\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed).rfind("line 4:", 0), 0u) << std::get<std::string>(parsed);
}

} // namespace
} // namespace tp
