#include "typing/UsKeyboardLayout.h"

#include <cstdint>

namespace tp::UsKeyboardLayout {
namespace {

// Punctuation keys: unshifted character, shifted character, virtual key.
struct PunctuationKey {
    char plain;
    char shifted;
    std::uint8_t vk;
};
constexpr PunctuationKey punctuationKeys[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC},
                                              {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
                                              {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC},
                                              {']', '}', 0xDD}, {'\'', '"', 0xDE}};

constexpr char shiftedDigits[] = ")!@#$%^&*(";

struct ScanCodeOfKey {
    std::uint8_t vk;
    std::uint8_t scan;
};
constexpr ScanCodeOfKey scanCodes[] = {
    {8, 0x0E},    {9, 0x0F},    {12, 0x4C},   {13, 0x1C},   {16, 0x2A},   {17, 0x1D},   {18, 0x38},
    {20, 0x3A},   {27, 0x01},   {32, 0x39},   {33, 0x49},   {34, 0x51},   {35, 0x4F},   {36, 0x47},
    {37, 0x4B},   {38, 0x48},   {39, 0x4D},   {40, 0x50},   {45, 0x52},   {46, 0x53},   {96, 0x52},
    {97, 0x4F},   {98, 0x50},   {99, 0x51},   {100, 0x4B},  {101, 0x4C},  {102, 0x4D},  {103, 0x47},
    {104, 0x48},  {105, 0x49},  {106, 0x37},  {107, 0x4E},  {109, 0x4A},  {110, 0x53},  {111, 0x35},
    {112, 0x3B},  {113, 0x3C},  {114, 0x3D},  {115, 0x3E},  {116, 0x3F},  {117, 0x40},  {118, 0x41},
    {119, 0x42},  {120, 0x43},  {121, 0x44},  {122, 0x57},  {123, 0x58},  {144, 0x45},  {145, 0x46},
    {160, 0x2A},  {161, 0x36},  {162, 0x1D},  {163, 0x1D},  {164, 0x38},  {165, 0x38},  {0xBA, 0x27},
    {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A},
    {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
};

// Letter keys in scan code order of their rows.
constexpr const char* letterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::uint8_t letterRowStarts[] = {0x10, 0x1E, 0x2C};

struct NamedScanCode {
    std::uint8_t scan;
    const char* name;
};
constexpr NamedScanCode keyNames[] = {
    {0x01, "Esc"},       {0x0E, "Backspace"},   {0x0F, "Tab"},         {0x1C, "Enter"}, {0x1D, "Ctrl"},
    {0x2A, "Shift"},     {0x36, "Right Shift"}, {0x37, "Num *"},       {0x38, "Alt"},   {0x39, "Space"},
    {0x3A, "Caps Lock"}, {0x45, "Num Lock"},    {0x46, "Scroll Lock"}, {0x47, "Num 7"}, {0x48, "Num 8"},
    {0x49, "Num 9"},     {0x4A, "Num -"},       {0x4B, "Num 4"},       {0x4C, "Num 5"}, {0x4D, "Num 6"},
    {0x4E, "Num +"},     {0x4F, "Num 1"},       {0x50, "Num 2"},       {0x51, "Num 3"}, {0x52, "Num 0"},
    {0x53, "Num Del"},   {0x57, "F11"},         {0x58, "F12"},         {0x35, "/"},
};

} // namespace

int VkKeyScan(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 'A';
    if (ch >= 'A' && ch <= 'Z')
        return ScanShift | ch;
    if (ch >= '0' && ch <= '9')
        return ch;
    if (ch == ' ')
        return ' ';
    for (int digit = 0; digit < 10; ++digit)
        if (ch == static_cast<unsigned char>(shiftedDigits[digit]))
            return ScanShift | ('0' + digit);
    for (const auto& key : punctuationKeys) {
        if (ch == static_cast<unsigned char>(key.plain))
            return key.vk;
        if (ch == static_cast<unsigned char>(key.shifted))
            return ScanShift | key.vk;
    }
    return -1;
}

unsigned ScanCode(unsigned vk) {
    if (vk >= '1' && vk <= '9')
        return vk - '1' + 0x02;
    if (vk == '0')
        return 0x0B;
    for (std::size_t row = 0; row < 3; ++row)
        for (const char* letter = letterRows[row]; *letter; ++letter)
            if (vk == static_cast<unsigned>(*letter))
                return letterRowStarts[row] + static_cast<unsigned>(letter - letterRows[row]);
    for (const auto& key : scanCodes)
        if (key.vk == vk)
            return key.scan;
    return 0;
}

std::string KeyNameOfScanCode(unsigned scan) {
    for (const auto& key : keyNames)
        if (key.scan == scan)
            return key.name;
    if (scan >= 0x3B && scan <= 0x44)
        return "F" + std::to_string(scan - 0x3A);
    // Character keys are named by their unshifted character, letters in capitals.
    for (unsigned vk = '0'; vk <= 'Z'; ++vk)
        if (ScanCode(vk) == scan)
            return std::string(1, static_cast<char>(vk));
    for (const auto& key : punctuationKeys)
        if (ScanCode(key.vk) == scan)
            return std::string(1, key.plain);
    return {};
}

} // namespace tp::UsKeyboardLayout
