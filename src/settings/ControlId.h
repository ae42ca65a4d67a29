#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tp {

// The five controls of a symbology page that every symbology has.
#define TP_SYMBOLOGY_CONTROLS(X, stem)                                                                       \
    X(CheckBox_##stem##Header)                                                                               \
    X(CheckBox_##stem##Trailer) X(Edit_##stem##Header) X(Edit_##stem##Trailer) X(Edit_##stem##BarcodeID)

// Every control of the main window that the program addresses: the settings' controls, the controls whose
// state the window's logic decides, and the widgets the window fills itself. A widget carries its control's
// name as objectName; code names the control by its id, so a misspelt control does not compile.
// clang-format off (it would join the symbology lines of this list)
#define TP_CONTROL_IDS(X)                                                                                    \
    /* The Setup page */                                                                                     \
    X(ComboBox_Port)                                                                                         \
    X(Button_CheckPorts)                                                                                     \
    X(Label_PortStatus)                                                                                      \
    X(RadioButton_SetupDownloadOnly)                                                                         \
    X(RadioButton_SetupKeyboardOnly)                                                                         \
    X(RadioButton_SetupAuto)                                                                                 \
    X(Edit_SetupUserID)                                                                                      \
    X(Edit_SetupSN)                                                                                          \
    X(Edit_SetupFirmware)                                                                                    \
    X(ComboBox_ScannerModel)                                                                                 \
    X(Button_SendUserID)                                                                                     \
    X(Button_SendConfig)                                                                                     \
    X(Button_ReadConfig)                                                                                     \
    X(Button2)                                                                                               \
    /* The Download and Keyboard pages */                                                                    \
    X(Button_Download)                                                                                       \
    X(Memo_Data)                                                                                             \
    X(CheckBox_DownloadDeleteMemory)                                                                         \
    X(Button_KBWedge)                                                                                        \
    X(CheckBox_FunctionKeyEmulation)                                                                         \
    X(RadioButton_KBTerminatorReturn)                                                                        \
    X(RadioButton_KBTerminatorTab)                                                                           \
    X(RadioButton_KBTerminatorNone)                                                                          \
    X(StringGrid_KeyMap)                                                                                     \
    /* The pages and the status line */                                                                      \
    X(PageControl_Main)                                                                                      \
    X(TabSheet_Setup)                                                                                        \
    X(TabSheet_Download)                                                                                     \
    X(TabSheet_Keyboard)                                                                                     \
    X(TabSheet_Configuration)                                                                                \
    X(TabSheet_R4020)                                                                                        \
    X(PageControl_Configuration)                                                                             \
    X(TabSheet_General)                                                                                      \
    X(TabSheet_Fields)                                                                                       \
    X(TabSheet_UPCA)                                                                                         \
    X(TabSheet_UPCE)                                                                                         \
    X(TabSheet_EAN13)                                                                                        \
    X(TabSheet_EAN8)                                                                                         \
    X(TabSheet_ISBN)                                                                                         \
    X(TabSheet_ISSN)                                                                                         \
    X(TabSheet_Code128)                                                                                      \
    X(TabSheet_Code39)                                                                                       \
    X(TabSheet_ITF)                                                                                          \
    X(TabSheet_Code93)                                                                                       \
    X(TabSheet_Codabar)                                                                                      \
    X(Label_Status)                                                                                          \
    /* The General page */                                                                                   \
    X(CheckBox_SetupCode128Enable)                                                                           \
    X(CheckBox_SetupCode39Enable)                                                                            \
    X(CheckBox_SetupITFEnable)                                                                               \
    X(CheckBox_SetupEANEnable)                                                                               \
    X(CheckBox_SetupCode93Enable)                                                                            \
    X(CheckBox_SetupCodabarEnable)                                                                           \
    X(RadioButton_General_CRLF)                                                                              \
    X(RadioButton_General_CR)                                                                                \
    X(RadioButton_General_LF)                                                                                \
    X(RadioButton_General_HTab)                                                                              \
    X(RadioButton_General_other)                                                                             \
    X(CheckBox_EOF)                                                                                          \
    X(Edit_GeneralExportSeparator)                                                                           \
    X(Edit_EOF)                                                                                              \
    X(CheckBox_GeneralBarcodeID)                                                                             \
    X(CheckBox_GeneralHeaderTrailer)                                                                         \
    X(CheckBox_GeneralHeader)                                                                                \
    X(CheckBox_GeneralTrailer)                                                                               \
    X(Edit_GeneralHeader)                                                                                    \
    X(Edit_GeneralTrailer)                                                                                   \
    /* The Field Setup page */                                                                               \
    X(RadioButton_FieldSep0)                                                                                 \
    X(RadioButton_FieldSep1)                                                                                 \
    X(RadioButton_FieldSep2)                                                                                 \
    X(RadioButton_FieldSep3)                                                                                 \
    X(RadioButton_FieldSep4)                                                                                 \
    X(ComboBox_Field1)                                                                                       \
    X(ComboBox_Field2)                                                                                       \
    X(ComboBox_Field3)                                                                                       \
    X(ComboBox_Field4)                                                                                       \
    /* The symbology pages' own controls */                                                                  \
    X(CheckBox_UPCACheckDigit)                                                                               \
    X(CheckBox_UPCANumberSystem)                                                                             \
    X(RadioButton_UPCANumSysAlways)                                                                          \
    X(RadioButton_UPCANumSysNZ)                                                                              \
    X(CheckBox_UPCAtoEAN)                                                                                    \
    X(CheckBox_UPCECheckDigit)                                                                               \
    X(CheckBox_UPCENumberSystem)                                                                             \
    X(CheckBox_UPCEtoUPCA)                                                                                   \
    X(CheckBox_EAN13CheckDigit)                                                                              \
    X(CheckBox_EAN13ConvertToISBN)                                                                           \
    X(CheckBox_EAN8CheckDigit)                                                                               \
    X(RadioButton_ISBNNumeric)                                                                               \
    X(RadioButton_ISBNWithSpaces)                                                                            \
    X(RadioButton_ISBNWithDashes)                                                                            \
    X(RadioButton_ISSNNumeric)                                                                               \
    X(RadioButton_ISSNWithDashes)                                                                            \
    X(CheckBox_Code128FNC2Enable)                                                                            \
    X(RadioButton_Code128FNC3Ignore)                                                                         \
    X(RadioButton_Code128FNC3Delete)                                                                         \
    X(Edit_Code128LenMin)                                                                                    \
    X(CheckBox_Code39CDCalculate)                                                                            \
    X(CheckBox_Code39CDInclude)                                                                              \
    X(CheckBox_Code39StSt)                                                                                   \
    X(CheckBox_Code39FullASCII)                                                                              \
    X(Edit_Code39LenMin)                                                                                     \
    X(Edit_Code39LenMax)                                                                                     \
    X(CheckBox_ITFCDCalculate)                                                                               \
    X(CheckBox_ITFCDInclude)                                                                                 \
    X(CheckBox_ITFRemoveLdg0)                                                                                \
    X(Edit_ITFLenMin)                                                                                        \
    X(Edit_ITFLenMax)                                                                                        \
    X(Edit_Code93LenMin)                                                                                     \
    X(Edit_Code93LenMax)                                                                                     \
    X(CheckBox_CodabarCDCalculate)                                                                           \
    X(CheckBox_CodabarCDInclude)                                                                             \
    X(Edit_CodabarLenMin)                                                                                    \
    X(Edit_CodabarLenMax)                                                                                    \
    X(RadioButton_CodabarStStNone)                                                                           \
    X(RadioButton_CodabarStStABCD)                                                                           \
    X(RadioButton_CodabarStStDC)                                                                             \
    X(RadioButton_CodabarStStATBN)                                                                           \
    /* The R-4020 page */                                                                                    \
    X(Button_R4020SetTime)                                                                                   \
    X(RadioButton_TimeStampDisable)                                                                          \
    X(RadioButton_TimeStampEnable)                                                                           \
    X(RadioButton_DeleteButtonDisable)                                                                       \
    X(RadioButton_DeleteButtonEnable)                                                                        \
    X(RadioButton_TimeStampMDY)                                                                              \
    X(RadioButton_TimeStampDT)                                                                               \
    X(RadioButton_TimeStampMDYhm)                                                                            \
    X(RadioButton_TimeStampMDYhms)                                                                           \
    X(RadioButton_TimeStamphm)                                                                               \
    X(RadioButton_TimeStamphms)                                                                              \
    X(CheckBox_R4020Wakeup)                                                                                  \
    /* Header, trailer and identifier of each symbology: TP_SYMBOLOGY_CONTROLS below */                      \
    TP_SYMBOLOGY_CONTROLS(X, UPCA)                                                                           \
    TP_SYMBOLOGY_CONTROLS(X, UPCE)                                                                           \
    TP_SYMBOLOGY_CONTROLS(X, EAN13)                                                                          \
    TP_SYMBOLOGY_CONTROLS(X, EAN8)                                                                           \
    TP_SYMBOLOGY_CONTROLS(X, ISBN)                                                                           \
    TP_SYMBOLOGY_CONTROLS(X, ISSN)                                                                           \
    TP_SYMBOLOGY_CONTROLS(X, Code128)                                                                        \
    TP_SYMBOLOGY_CONTROLS(X, Code39)                                                                         \
    TP_SYMBOLOGY_CONTROLS(X, ITF)                                                                            \
    TP_SYMBOLOGY_CONTROLS(X, Code93)                                                                         \
    TP_SYMBOLOGY_CONTROLS(X, Codabar)
// clang-format on

enum class ControlId : std::uint8_t {
#define TP_CONTROL_ENUM(name) name,
    TP_CONTROL_IDS(TP_CONTROL_ENUM)
#undef TP_CONTROL_ENUM
};

#define TP_CONTROL_COUNT(name) +1
inline constexpr std::size_t ControlCount = 0 TP_CONTROL_IDS(TP_CONTROL_COUNT);
#undef TP_CONTROL_COUNT

inline constexpr std::array<std::string_view, ControlCount> ControlNameTable = {
#define TP_CONTROL_NAME(name) #name,
    TP_CONTROL_IDS(TP_CONTROL_NAME)
#undef TP_CONTROL_NAME
};

constexpr std::string_view ControlName(ControlId id) {
    return ControlNameTable[static_cast<std::size_t>(id)];
}

constexpr std::size_t IndexOf(ControlId id) {
    return static_cast<std::size_t>(id);
}

// The control a widget's objectName names; nullopt for a name that is no control.
std::optional<ControlId> ControlIdOf(std::string_view name);
// The control of a name put together at run time; a name that is no control throws std::logic_error.
ControlId RequireControlId(std::string_view name);

// Writes the control's name (test messages, logs).
std::ostream& operator<<(std::ostream& out, ControlId id);

// Every control, in the order of the list above.
std::array<ControlId, ControlCount> AllControls();

} // namespace tp
