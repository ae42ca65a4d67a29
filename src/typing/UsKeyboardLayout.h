#pragma once

#include <string>

namespace tp {

// A fixed US keyboard with Windows key codes: what the recording back end answers, so recorded key
// sequences do not depend on the machine's layout.
namespace UsKeyboardLayout {

// The Shift bit in the answer of VkKeyScan.
inline constexpr int ScanShift = 0x100;

// Virtual key and Shift bit (0x100) of a character; -1 for characters a US keyboard cannot type.
int VkKeyScan(unsigned char ch);
// Set-1 scan code of a virtual key; 0 for keys the keyboard lacks.
unsigned ScanCode(unsigned vk);
// Name of the key with this scan code as the system shows it; empty when unknown.
std::string KeyNameOfScanCode(unsigned scan);

} // namespace UsKeyboardLayout
} // namespace tp
