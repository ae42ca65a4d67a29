#include "app/QtVirtualKey.h"

#include "typing/Keyboard.h"
#include "typing/UsKeyboardLayout.h"

namespace tp {
namespace {

struct KeyCode {
    int qtKey;
    std::uint16_t vk;
};

// Keys that carry no character.
constexpr KeyCode SpecialKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},   {Qt::Key_Backtab, 0x09}, {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D}, {Qt::Key_Shift, 0x10},   {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},       {Qt::Key_AltGr, 0x12}, {Qt::Key_Pause, 0x13},   {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20}, {Qt::Key_PageUp, 0x21},  {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},  {Qt::Key_Left, 0x25},    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},  {Qt::Key_Select, 0x29},  {Qt::Key_Printer, 0x2A},
    {Qt::Key_Execute, 0x2B},   {Qt::Key_Print, 0x2C}, {Qt::Key_SysReq, 0x2C},  {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Help, 0x2F},  {Qt::Key_Super_L, 0x5B}, {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_R, 0x5C},   {Qt::Key_Menu, 0x5D},  {Qt::Key_Sleep, 0x5F},   {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91}};

// Keypad keys that Qt reports by their character while Num Lock is on.
constexpr KeyCode KeypadKeys[] = {{Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
                                  {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F}};

std::optional<std::uint16_t> Find(const KeyCode* begin, const KeyCode* end, int qtKey) {
    for (const KeyCode* k = begin; k != end; ++k)
        if (k->qtKey == qtKey)
            return k->vk;
    return std::nullopt;
}

bool PrintableKey(std::uint16_t vk) {
    return vk == 0x20 || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 0xBA && vk <= 0xDE);
}

// The printable key a US keyboard has at this scan code.
std::optional<std::uint16_t> PrintableKeyAt(unsigned scanCode) {
    if (scanCode == 0)
        return std::nullopt;
    for (std::uint16_t vk = 1; vk < 0xFF; ++vk)
        if (PrintableKey(vk) && UsKeyboardLayout::ScanCode(vk) == scanCode)
            return vk;
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned scanCode) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<std::uint16_t>(0x60 + (qtKey - Qt::Key_0));
        if (auto vk = Find(std::begin(KeypadKeys), std::end(KeypadKeys), qtKey))
            return vk;
    }
    if (auto vk = Find(std::begin(SpecialKeys), std::end(SpecialKeys), qtKey))
        return vk;
    if (auto vk = PrintableKeyAt(scanCode))
        return vk;
    if (qtKey > 0x20 && qtKey < 0x7F) {
        const int scan = UsKeyboardLayout::VkKeyScan(static_cast<unsigned char>(qtKey));
        if (scan >= 0)
            return static_cast<std::uint16_t>(scan & 0xFF);
    }
    return std::nullopt;
}

unsigned ScanCodeOfX11KeyCode(unsigned keyCode) {
    // Below 89 the evdev codes of a PC keyboard are its set-1 scan codes.
    return keyCode > 8 && keyCode - 8 < 89 ? keyCode - 8 : 0;
}

std::uint8_t KeyMapModifiers(Qt::KeyboardModifiers modifiers) {
    std::uint8_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= ModShift;
    if (modifiers & Qt::ControlModifier)
        flags |= ModCtrl;
    if (modifiers & Qt::AltModifier)
        flags |= ModAlt;
    return flags;
}

} // namespace tp
