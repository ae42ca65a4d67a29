#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// One of GNOME's input sources.
struct InputSource {
    std::string type; // "xkb", "ibus"
    std::string id;   // "de+nodeadkeys"
    bool operator==(const InputSource&) const = default;
};

// Reads the GVariant text form of an array of string pairs ("[('xkb', 'us')]") or of strings ("['a', 'b']"),
// as gsettings prints them. Anything else, also trailing text, is garbled: nullopt.
class GVariantListParser {
public:
    explicit GVariantListParser(std::string_view text) : m_text(text) {}

    std::optional<std::vector<InputSource>> Pairs();
    std::optional<std::vector<std::string>> Strings();

private:
    template <class Item, class ReadItem> std::optional<std::vector<Item>> list(ReadItem readItem);
    void skipSpace();
    bool take(char wanted);
    bool string(std::string& out);

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace tp
