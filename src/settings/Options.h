#pragma once

#include "common/ScannerModel.h"

#include <array>
#include <cstdint>
#include <string>

namespace tp {

// One four-byte entry of the key map: the key typed for a control character 0..31.
struct KeyMapEntry {
    std::uint16_t Key = 0;  // Windows virtual-key code, 0 = no key assigned
    std::uint8_t Flags = 0; // bit 0 Shift, bit 1 Ctrl, bit 2 Alt; high bits: action of a modifier key
    std::uint8_t Spare = 0;
};
using KeyMapTable = std::array<KeyMapEntry, 32>;

// The map in force until the stored one is read.
KeyMapTable DefaultKeyMap();

// Settings of one symbology page. Every symbology has the common fields; the others are used only by
// the symbologies that have such an option and keep their initial value elsewhere.
struct SymbologyOptions {
    bool Header = false;
    bool Trailer = false;
    std::string HeaderText;
    std::string TrailerText;
    std::string BarcodeID;

    bool CheckDigit = false;    // UPC-A, UPC-E, EAN-13, EAN-8
    bool NumberSystem = false;  // UPC-A, UPC-E
    bool NumSysAlways = false;  // UPC-A
    bool ToEAN = false;         // UPC-A
    bool ToUPCA = false;        // UPC-E
    bool ConvertToISBN = false; // EAN-13
    std::uint8_t Format = 0;    // ISBN 0 digits, 1 spaces, 2 dashes; ISSN 0 digits, 1 dashes
    bool FNC2Enable = false;    // Code 128
    bool FNC3Delete = false;    // Code 128
    bool CDCalculate = false;   // Code 39, ITF, Codabar
    bool CDInclude = false;     // Code 39, ITF, Codabar
    bool StSt = false;          // Code 39
    bool FullASCII = false;     // Code 39
    bool RemoveLdg0 = false;    // ITF
    std::uint8_t StartStop = 0; // Codabar: 0 none, 1 ABCD, 2 DC1..DC4, 3 a/t b/n c/* d/e
};

// The in-memory settings record that all processing reads. The settings model owns it and refreshes it
// from the controls; the initial values are those the program has before any setting is read.
struct OptionsRecord {
    std::string SetupUserID;
    std::string SetupSN;
    std::string SetupFirmware;
    bool SetupDownloadOnly = false;
    bool SetupKeyboardOnly = false;
    bool SetupAuto = false;
    bool SetupCode128Enable = false;
    bool SetupCode39Enable = false;
    bool SetupITFEnable = false;
    bool SetupEANEnable = false;
    bool SetupCode93Enable = false;
    bool SetupCodabarEnable = false;

    std::uint8_t ITFLenMax = 64;
    std::uint8_t ITFLenMin = 6;
    std::uint8_t Code39LenMax = 64;
    std::uint8_t Code39LenMin = 1;
    std::uint8_t Code93LenMax = 64;
    std::uint8_t Code93LenMin = 6;
    std::uint8_t CodabarLenMax = 64;
    std::uint8_t CodabarLenMin = 6;
    std::uint8_t Code128LenMin = 4;

    bool GeneralBarcodeID = false;
    bool GeneralHeaderTrailer = false;
    bool GeneralHeader = false;
    bool GeneralTrailer = false;
    std::string GeneralHeaderText;
    std::string GeneralTrailerText;

    bool DeleteAfterDownload = false;
    bool FunctionKeyEmulation = false;
    std::uint8_t KBTerminator = 0; // 13 Return, 9 Tab, 0 none
    KeyMapTable KeyMap = DefaultKeyMap();
    std::uint8_t KeyboardWedgeMode = 0;
    tp::ScannerModel ScannerModel = tp::ScannerModel::None;

    SymbologyOptions UPCA, UPCE, EAN13, EAN8, ISBN, ISSN, Code128, Code39, ITF, Code93, Codabar;

    bool TimeStampEnable = false;
    bool DeleteButtonEnable = false;
    std::uint8_t TimeStampFormat = 0; // 0..5
};

} // namespace tp
