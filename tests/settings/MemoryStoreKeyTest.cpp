#include "settings/MemoryStoreKey.h"

#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

// Everything a reader can learn of a key, for comparing two keys.
std::string Observe(const StoreKey& key, const std::vector<std::string>& names) {
    std::string seen;
    for (const auto& name : key.ValueNames())
        seen += "[" + name + "]";
    for (const auto& name : names) {
        seen += "\n" + name + ": has=" + std::to_string(key.HasValue(name)) +
                " type=" + std::to_string(static_cast<int>(key.TypeOf(name))) +
                " size=" + std::to_string(key.SizeOf(name)) +
                " dword=" + (key.ReadDWord(name) ? std::to_string(*key.ReadDWord(name)) : "-") +
                " binary=" + key.ReadBinary(name).value_or("-") + " text=" + key.ReadText(name).value_or("-");
    }
    return seen;
}

// The key kept in memory for an options file laid over the settings answers exactly as the store
// file's key does: names without regard to case with their first spelling kept, sizes as the
// registry reports them, a rewrite with another type, a deletion.
TEST(MemoryStoreKeyTest, AnswersAsTheStoreFileKeyDoes) {
    test::TempHome home;
    auto fileKey = StoreKey::Open(SettingsKeyPath, true);
    ASSERT_TRUE(fileKey);
    MemoryStoreKey memoryKey(MemoryValues());
    for (StoreKey* key : {static_cast<StoreKey*>(fileKey.get()), static_cast<StoreKey*>(&memoryKey)}) {
        key->WriteBinary("ED-I-LMIN", "6");
        key->WriteBinary("ed-i-lmin", "10");
        key->WriteText("C", "COM1");
        key->WriteDWord("CB-I-CDC", 0);
        key->WriteDWord("cb-i-cdc", 1);
        key->WriteDWord("Gone", 7);
        key->WriteBinary("Retyped", "xy");
        key->WriteText("RETYPED", "text now");
        EXPECT_TRUE(key->DeleteValue("GONE"));
        EXPECT_FALSE(key->DeleteValue("Gone"));
    }
    const std::vector<std::string> names = {"ED-I-LMIN", "Ed-I-LmIn", "C",      "c",
                                            "CB-I-CDC",  "Gone",      "retyped"};
    EXPECT_EQ(Observe(memoryKey, names), Observe(*fileKey, names));
    EXPECT_EQ(memoryKey.SizeOf("c"), 5u);
    EXPECT_EQ(memoryKey.ReadBinary("ED-I-LMIN"), "10");
}

} // namespace
} // namespace tp
