#include "settings/Options.h"

namespace tp {

KeyMapTable DefaultKeyMap() {
    // Control characters 0..31 in order: navigation keys for the first ones, F1..F12 for DC1..FS,
    // and Shift, Ctrl and Alt acting on the next character for SI, RS and US.
    static constexpr std::uint16_t keys[32] = {0,   45,  46,  36,  35,  38,  40,  37,  8,   9,   13,
                                               39,  33,  13,  34,  16,  12,  112, 113, 114, 115, 116,
                                               117, 118, 119, 120, 121, 122, 123, 27,  17,  18};
    KeyMapTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].Key = keys[i];
    return table;
}

} // namespace tp
