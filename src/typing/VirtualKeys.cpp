#include "typing/VirtualKeys.h"

#include <array>

namespace tp {
namespace {

struct KeyVk {
    Key key;
    std::uint8_t vk;
};

constexpr KeyVk namedKeys[] = {
    {Key::BackSpace, 8},
    {Key::Tab, 9},
    {Key::Clear, 12},
    {Key::Return, 13},
    {Key::Shift, 16},
    {Key::Control, 17},
    {Key::Alt, 18},
    {Key::Pause, 19},
    {Key::CapsLock, 20},
    {Key::Escape, 27},
    {Key::Space, 32},
    {Key::PageUp, 33},
    {Key::PageDown, 34},
    {Key::End, 35},
    {Key::Home, 36},
    {Key::Left, 37},
    {Key::Up, 38},
    {Key::Right, 39},
    {Key::Down, 40},
    {Key::PrintScreen, 44},
    {Key::Insert, 45},
    {Key::Delete, 46},
    {Key::SuperLeft, 91},
    {Key::SuperRight, 92},
    {Key::Menu, 93},
    {Key::KeypadMultiply, 106},
    {Key::KeypadAdd, 107},
    {Key::KeypadSeparator, 108},
    {Key::KeypadSubtract, 109},
    {Key::KeypadDecimal, 110},
    {Key::KeypadDivide, 111},
    {Key::NumLock, 144},
    {Key::ScrollLock, 145},
    {Key::ShiftLeft, 160},
    {Key::ShiftRight, 161},
    {Key::ControlLeft, 162},
    {Key::ControlRight, 163},
    {Key::AltLeft, 164},
    {Key::AltRight, 165},
    {Key::Semicolon, 0xBA},
    {Key::Equal, 0xBB},
    {Key::Comma, 0xBC},
    {Key::Minus, 0xBD},
    {Key::Period, 0xBE},
    {Key::Slash, 0xBF},
    {Key::Grave, 0xC0},
    {Key::BracketLeft, 0xDB},
    {Key::Backslash, 0xDC},
    {Key::BracketRight, 0xDD},
    {Key::Apostrophe, 0xDE},
    {Key::LessGreater, 0xE2},
};

// Runs of keys whose codes follow each other.
struct KeyRun {
    Key first;
    std::uint8_t firstVk;
    int count;
};
constexpr KeyRun keyRuns[] = {
    {Key::Digit0, '0', 10}, {Key::A, 'A', 26}, {Key::Keypad0, 96, 10}, {Key::F1, 112, 24}};

constexpr auto buildKeyOfVk() {
    std::array<Key, 256> table{};
    for (const auto& named : namedKeys)
        table[named.vk] = named.key;
    for (const auto& run : keyRuns)
        for (int i = 0; i < run.count; ++i)
            table[run.firstVk + i] = KeyAfter(run.first, i);
    return table;
}
constexpr auto keyOfVk = buildKeyOfVk();

} // namespace

std::optional<Key> KeyOfVirtualKey(unsigned vk) {
    if (vk >= keyOfVk.size() || keyOfVk[vk] == Key::NoKey)
        return std::nullopt;
    return keyOfVk[vk];
}

std::uint8_t VirtualKeyOf(Key key) {
    for (unsigned vk = 1; vk < keyOfVk.size(); ++vk)
        if (keyOfVk[vk] == key)
            return static_cast<std::uint8_t>(vk);
    return 0;
}

} // namespace tp
