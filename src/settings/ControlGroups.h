#pragma once

#include "settings/ControlId.h"

#include <array>
#include <string_view>

namespace tp {

// The "Header:" and "Trailer:" check boxes and fields of a page.
struct HeaderTrailerControls {
    ControlId Header, Trailer, HeaderText, TrailerText;
};

inline constexpr HeaderTrailerControls GeneralHeaderTrailer = {
    ControlId::CheckBox_GeneralHeader, ControlId::CheckBox_GeneralTrailer, ControlId::Edit_GeneralHeader,
    ControlId::Edit_GeneralTrailer};

// The controls of one symbology's page, and the stem its control names share.
struct SymbologyControls {
    std::string_view Stem;
    ControlId Page, Header, Trailer, HeaderText, TrailerText, BarcodeID;

    constexpr HeaderTrailerControls HeaderAndTrailer() const {
        return {Header, Trailer, HeaderText, TrailerText};
    }
};

#define TP_SYMBOLOGY(stem)                                                                                   \
    SymbologyControls {                                                                                      \
#stem, ControlId::TabSheet_##stem, ControlId::CheckBox_##stem##Header,                               \
            ControlId::CheckBox_##stem##Trailer, ControlId::Edit_##stem##Header,                             \
            ControlId::Edit_##stem##Trailer, ControlId::Edit_##stem##BarcodeID                               \
    }

inline constexpr std::array<SymbologyControls, 11> SymbologyPages = {
    TP_SYMBOLOGY(UPCA), TP_SYMBOLOGY(UPCE),   TP_SYMBOLOGY(EAN13),   TP_SYMBOLOGY(EAN8),
    TP_SYMBOLOGY(ISBN), TP_SYMBOLOGY(ISSN),   TP_SYMBOLOGY(Code128), TP_SYMBOLOGY(Code39),
    TP_SYMBOLOGY(ITF),  TP_SYMBOLOGY(Code93), TP_SYMBOLOGY(Codabar)};

#undef TP_SYMBOLOGY

// The page of a symbology stem ("UPCA"); a stem that is none does not compile.
consteval const SymbologyControls& SymbologyOf(std::string_view stem) {
    for (const auto& page : SymbologyPages)
        if (page.Stem == stem)
            return page;
    throw "no symbology page with this stem";
}

// A symbology whose page is shown exactly while its box among the reading codes is ticked.
struct PlainSymbology {
    ControlId Enable, Page;
};
inline constexpr std::array<PlainSymbology, 5> PlainSymbologies = {{
    {ControlId::CheckBox_SetupCode128Enable, ControlId::TabSheet_Code128},
    {ControlId::CheckBox_SetupCode39Enable, ControlId::TabSheet_Code39},
    {ControlId::CheckBox_SetupCode93Enable, ControlId::TabSheet_Code93},
    {ControlId::CheckBox_SetupCodabarEnable, ControlId::TabSheet_Codabar},
    {ControlId::CheckBox_SetupITFEnable, ControlId::TabSheet_ITF},
}};

// The symbologies whose check digit can be calculated, and then included.
struct CheckDigitControls {
    ControlId Calculate, Include;
};
inline constexpr std::array<CheckDigitControls, 3> CheckDigitPairs = {{
    {ControlId::CheckBox_Code39CDCalculate, ControlId::CheckBox_Code39CDInclude},
    {ControlId::CheckBox_ITFCDCalculate, ControlId::CheckBox_ITFCDInclude},
    {ControlId::CheckBox_CodabarCDCalculate, ControlId::CheckBox_CodabarCDInclude},
}};

inline constexpr std::array<ControlId, 5> FieldSeparatorButtons = {
    ControlId::RadioButton_FieldSep0, ControlId::RadioButton_FieldSep1, ControlId::RadioButton_FieldSep2,
    ControlId::RadioButton_FieldSep3, ControlId::RadioButton_FieldSep4};

inline constexpr std::array<ControlId, 4> FieldLists = {
    ControlId::ComboBox_Field1, ControlId::ComboBox_Field2, ControlId::ComboBox_Field3,
    ControlId::ComboBox_Field4};

// In the order of the stored format number.
inline constexpr std::array<ControlId, 6> TimeStampFormatButtons = {
    ControlId::RadioButton_TimeStampMDY,   ControlId::RadioButton_TimeStampDT,
    ControlId::RadioButton_TimeStampMDYhm, ControlId::RadioButton_TimeStampMDYhms,
    ControlId::RadioButton_TimeStamphm,    ControlId::RadioButton_TimeStamphms};

inline constexpr std::array<ControlId, 5> ExportSeparatorButtons = {
    ControlId::RadioButton_General_CRLF, ControlId::RadioButton_General_CR, ControlId::RadioButton_General_LF,
    ControlId::RadioButton_General_HTab, ControlId::RadioButton_General_other};

// The six scanner command buttons, enabled and disabled together.
inline constexpr std::array<ControlId, 6> ScannerCommandButtons = {
    ControlId::Button_KBWedge,    ControlId::Button_Download,     ControlId::Button_SendUserID,
    ControlId::Button_SendConfig, ControlId::Button_R4020SetTime, ControlId::Button_ReadConfig};

} // namespace tp
