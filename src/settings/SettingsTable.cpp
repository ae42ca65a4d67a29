#include "settings/SettingsTable.h"

#include "settings/ControlGroups.h"

#include <algorithm>

namespace tp {
namespace {

using Setter = std::function<void(OptionsRecord&, const ControlState&)>;

#define TP_CHECKED(field) [](OptionsRecord& o, const ControlState& c) { o.field = c.Checked; }
#define TP_TEXT(field) [](OptionsRecord& o, const ControlState& c) { o.field = c.Text; }
#define TP_WHEN_CHECKED(field, value)                                                                        \
    [](OptionsRecord& o, const ControlState& c) {                                                            \
        if (c.Checked)                                                                                       \
            o.field = value;                                                                                 \
    }

class TableBuilder {
public:
    explicit TableBuilder(std::vector<SettingRow>& rows) : m_rows(rows) {}

    void Group(SettingGroup group) { m_group = group; }

    void Bool(const std::string& name, ControlId control, bool initial, Setter set = {},
              const std::string& radioGroup = {}) {
        SettingRow row = Row(name, SettingKind::Bool, SettingBinding::Checked, control);
        row.DefaultInt = initial ? 1 : 0;
        row.RadioGroup = radioGroup;
        row.ToOptions = std::move(set);
        m_rows.push_back(std::move(row));
    }

    void Radio(const std::string& group, const std::string& name, ControlId control, bool initial,
               Setter set = {}) {
        Bool(name, control, initial, std::move(set), group);
    }

    void Text(const std::string& name, ControlId control, const std::string& initial, int cut,
              Setter set = {}) {
        SettingRow row = Row(name, SettingKind::Text, SettingBinding::Text, control);
        row.DefaultText = initial;
        row.Cut = cut;
        row.ToOptions = std::move(set);
        m_rows.push_back(std::move(row));
    }

    void Length(const std::string& name, ControlId control, std::uint8_t OptionsRecord::*length, int initial,
                int min, int max) {
        SettingRow row = Row(name, SettingKind::Text, SettingBinding::Length, control);
        row.DefaultText = std::to_string(initial);
        row.LengthMin = min;
        row.LengthMax = max;
        row.Length = length;
        m_rows.push_back(std::move(row));
    }

    void Int(const std::string& name, SettingBinding binding, std::optional<ControlId> control, int initial) {
        SettingRow row = Row(name, SettingKind::Int, binding, control);
        row.DefaultInt = initial;
        m_rows.push_back(std::move(row));
    }

    void Raw(const std::string& name, SettingKind kind, SettingBinding binding,
             std::optional<ControlId> control) {
        m_rows.push_back(Row(name, kind, binding, control));
    }

    // The five values of every symbology page, named by the page part of the names ("A-", "IS-B").
    void SymbologyHeader(const std::string& page, const SymbologyControls& controls,
                         SymbologyOptions OptionsRecord::*sym, bool headerOn = false,
                         const std::string& headerText = {}) {
        Bool("CB-" + page + "HDR", controls.Header, headerOn,
             [sym](OptionsRecord& o, const ControlState& c) { (o.*sym).Header = c.Checked; });
        Bool("CB-" + page + "TRL", controls.Trailer, false,
             [sym](OptionsRecord& o, const ControlState& c) { (o.*sym).Trailer = c.Checked; });
        m_pendingHeaderText = headerText;
    }
    void SymbologyTexts(const std::string& page, const SymbologyControls& controls,
                        SymbologyOptions OptionsRecord::*sym, const std::string& barcodeID) {
        Text("ED-" + page + "HDR", controls.HeaderText, m_pendingHeaderText, 32,
             [sym](OptionsRecord& o, const ControlState& c) { (o.*sym).HeaderText = c.Text; });
        Text("ED-" + page + "TRL", controls.TrailerText, "", 32,
             [sym](OptionsRecord& o, const ControlState& c) { (o.*sym).TrailerText = c.Text; });
        Text("ED-" + page + "BCID", controls.BarcodeID, barcodeID, 32,
             [sym](OptionsRecord& o, const ControlState& c) { (o.*sym).BarcodeID = c.Text; });
        m_pendingHeaderText.clear();
    }

private:
    SettingRow Row(const std::string& name, SettingKind kind, SettingBinding binding,
                   std::optional<ControlId> control) {
        SettingRow row;
        row.Name = name;
        row.Kind = kind;
        row.Binding = binding;
        row.Control = control;
        row.Group = m_group;
        return row;
    }

    std::vector<SettingRow>& m_rows;
    SettingGroup m_group = SettingGroup::Window;
    std::string m_pendingHeaderText;
};

int StageOf(const SettingRow& row) {
    switch (row.Binding) {
    case SettingBinding::WindowLeft:
    case SettingBinding::WindowTop:
        return ReadStage::Window;
    case SettingBinding::PortText:
    case SettingBinding::Mode:
        return ReadStage::PortAndMode;
    case SettingBinding::ActivePage:
        return ReadStage::Page;
    case SettingBinding::ModelByte:
        return ReadStage::Model;
    case SettingBinding::KeyMap:
        return ReadStage::KeyMap;
    default:
        break;
    }
    switch (row.Group) {
    case SettingGroup::Setup:
        if (row.Binding == SettingBinding::Text)
            return ReadStage::SetupTexts;
        return row.RadioGroup.empty() ? ReadStage::SetupCodes : ReadStage::SetupMode;
    case SettingGroup::General:
    case SettingGroup::Download:
    case SettingGroup::Keyboard:
        return ReadStage::General;
    case SettingGroup::Fields:
        return ReadStage::Fields;
    default:
        return ReadStage::Symbologies;
    }
}

std::vector<SettingRow> BuildTable() {
    std::vector<SettingRow> rows;
    TableBuilder t(rows);
    using O = OptionsRecord;

    t.Group(SettingGroup::Window);
    t.Int("WindowXPos", SettingBinding::WindowLeft, std::nullopt, 220);
    t.Int("WindowYPos", SettingBinding::WindowTop, std::nullopt, 107);
    t.Raw("Port", SettingKind::Text, SettingBinding::PortText, ControlId::ComboBox_Port);
    t.Int("Mode", SettingBinding::Mode, std::nullopt, 0);

    t.Group(SettingGroup::Setup);
    t.Radio("SetupMode", "RB-G-MODE1", ControlId::RadioButton_SetupDownloadOnly, false,
            TP_CHECKED(SetupDownloadOnly));
    t.Radio("SetupMode", "RB-G-MODE2", ControlId::RadioButton_SetupKeyboardOnly, false,
            TP_CHECKED(SetupKeyboardOnly));
    t.Radio("SetupMode", "RB-G-MODE3", ControlId::RadioButton_SetupAuto, true, TP_CHECKED(SetupAuto));
    t.Text("ED-G-UID", ControlId::Edit_SetupUserID, "00000000", 8, TP_TEXT(SetupUserID));
    t.Text("ED-G-SN", ControlId::Edit_SetupSN, "00000000", 8, TP_TEXT(SetupSN));
    t.Text("ED-G-FW", ControlId::Edit_SetupFirmware, "0000", 4, TP_TEXT(SetupFirmware));
    t.Bool("CB-G-C128", ControlId::CheckBox_SetupCode128Enable, true, TP_CHECKED(SetupCode128Enable));
    t.Bool("CB-G-C39", ControlId::CheckBox_SetupCode39Enable, true, TP_CHECKED(SetupCode39Enable));
    t.Bool("CB-G-ITF", ControlId::CheckBox_SetupITFEnable, true, TP_CHECKED(SetupITFEnable));
    t.Bool("CB-G-UPC", ControlId::CheckBox_SetupEANEnable, true, TP_CHECKED(SetupEANEnable));
    t.Bool("CB-G-C93", ControlId::CheckBox_SetupCode93Enable, true, TP_CHECKED(SetupCode93Enable));
    t.Bool("CB-G-CDB", ControlId::CheckBox_SetupCodabarEnable, true, TP_CHECKED(SetupCodabarEnable));

    t.Group(SettingGroup::Page);
    t.Int("ActivePage", SettingBinding::ActivePage, ControlId::PageControl_Main, 0);

    t.Group(SettingGroup::General);
    t.Radio("LineEnd", "RB-G-CRLF", ControlId::RadioButton_General_CRLF, true);
    t.Radio("LineEnd", "RB-G-CR", ControlId::RadioButton_General_CR, false);
    t.Radio("LineEnd", "RB-G-LF", ControlId::RadioButton_General_LF, false);
    t.Radio("LineEnd", "RB-G-HT", ControlId::RadioButton_General_HTab, false);
    t.Radio("LineEnd", "RB-G-OTHR", ControlId::RadioButton_General_other, false);
    t.Bool("CB-G-EOF", ControlId::CheckBox_EOF, true);
    t.Text("ED-G-ES", ControlId::Edit_GeneralExportSeparator, ";", 1);
    t.Text("ED-G-EOF", ControlId::Edit_EOF, "1A", 2);
    t.Bool("CB-G-IDEN", ControlId::CheckBox_GeneralBarcodeID, false, TP_CHECKED(GeneralBarcodeID));
    t.Bool("CB-G-HDTR", ControlId::CheckBox_GeneralHeaderTrailer, true, TP_CHECKED(GeneralHeaderTrailer));
    t.Bool("CB-G-HDR", ControlId::CheckBox_GeneralHeader, false, TP_CHECKED(GeneralHeader));
    t.Bool("CB-G-TRL", ControlId::CheckBox_GeneralTrailer, false, TP_CHECKED(GeneralTrailer));
    t.Text("ED-G-HDR", ControlId::Edit_GeneralHeader, "", 32, TP_TEXT(GeneralHeaderText));
    t.Text("ED-G-TRL", ControlId::Edit_GeneralTrailer, "", 32, TP_TEXT(GeneralTrailerText));

    t.Group(SettingGroup::Download);
    t.Bool("CB-DL-DMEM", ControlId::CheckBox_DownloadDeleteMemory, false, TP_CHECKED(DeleteAfterDownload));

    t.Group(SettingGroup::Keyboard);
    t.Bool("CB-KB-FKE", ControlId::CheckBox_FunctionKeyEmulation, false, TP_CHECKED(FunctionKeyEmulation));
    t.Radio("Terminator", "RB-KB-RET", ControlId::RadioButton_KBTerminatorReturn, true,
            TP_WHEN_CHECKED(KBTerminator, 13));
    t.Radio("Terminator", "RB-KB-TAB", ControlId::RadioButton_KBTerminatorTab, false,
            TP_WHEN_CHECKED(KBTerminator, 9));
    t.Radio("Terminator", "RB-KB-NONE", ControlId::RadioButton_KBTerminatorNone, false,
            TP_WHEN_CHECKED(KBTerminator, 0));
    t.Raw("VA-SCAMOD", SettingKind::Byte, SettingBinding::ModelByte, std::nullopt);

    t.Group(SettingGroup::Fields);
    for (std::size_t i = 0; i < FieldSeparatorButtons.size(); ++i)
        t.Radio("FieldSep", "RB-FS-FS" + std::to_string(i + 1), FieldSeparatorButtons[i], i == 0);
    for (std::size_t i = 0; i < FieldLists.size(); ++i)
        t.Int("CO-FS-F" + std::to_string(i + 1), SettingBinding::ItemIndex, FieldLists[i], i == 0 ? 1 : 0);

    t.Group(SettingGroup::UPCA);
    t.SymbologyHeader("A-", SymbologyOf("UPCA"), &O::UPCA);
    t.SymbologyTexts("A-", SymbologyOf("UPCA"), &O::UPCA, "A");
    t.Bool("CB-A-CHKD", ControlId::CheckBox_UPCACheckDigit, true, TP_CHECKED(UPCA.CheckDigit));
    t.Bool("CB-A-NS", ControlId::CheckBox_UPCANumberSystem, true, TP_CHECKED(UPCA.NumberSystem));
    t.Radio("UPCANumSys", "RB-A-NSA", ControlId::RadioButton_UPCANumSysAlways, true,
            TP_CHECKED(UPCA.NumSysAlways));
    t.Radio("UPCANumSys", "RB-A-NSNZ", ControlId::RadioButton_UPCANumSysNZ, false);
    t.Bool("CB-A-2E", ControlId::CheckBox_UPCAtoEAN, false, TP_CHECKED(UPCA.ToEAN));

    t.Group(SettingGroup::UPCE);
    t.SymbologyHeader("E-", SymbologyOf("UPCE"), &O::UPCE);
    t.SymbologyTexts("E-", SymbologyOf("UPCE"), &O::UPCE, "E");
    t.Bool("CB-E-CHKD", ControlId::CheckBox_UPCECheckDigit, false, TP_CHECKED(UPCE.CheckDigit));
    t.Bool("CB-E-NS", ControlId::CheckBox_UPCENumberSystem, false, TP_CHECKED(UPCE.NumberSystem));
    t.Bool("CB-E-2U", ControlId::CheckBox_UPCEtoUPCA, false, TP_CHECKED(UPCE.ToUPCA));

    t.Group(SettingGroup::EAN13);
    t.SymbologyHeader("F-", SymbologyOf("EAN13"), &O::EAN13);
    t.SymbologyTexts("F-", SymbologyOf("EAN13"), &O::EAN13, "F");
    t.Bool("CB-F-CHKD", ControlId::CheckBox_EAN13CheckDigit, true, TP_CHECKED(EAN13.CheckDigit));
    t.Bool("CD-F-2I", ControlId::CheckBox_EAN13ConvertToISBN, false, TP_CHECKED(EAN13.ConvertToISBN));

    t.Group(SettingGroup::EAN8);
    t.SymbologyHeader("B-", SymbologyOf("EAN8"), &O::EAN8);
    t.SymbologyTexts("B-", SymbologyOf("EAN8"), &O::EAN8, "FF");
    t.Bool("CB-B-CHKD", ControlId::CheckBox_EAN8CheckDigit, true, TP_CHECKED(EAN8.CheckDigit));

    t.Group(SettingGroup::ISBN);
    t.SymbologyHeader("IS-B", SymbologyOf("ISBN"), &O::ISBN, true, "ISBN ");
    t.SymbologyTexts("IS-B", SymbologyOf("ISBN"), &O::ISBN, "");
    t.Radio("ISBNFormat", "RB-IS-BNUM", ControlId::RadioButton_ISBNNumeric, false,
            TP_WHEN_CHECKED(ISBN.Format, 0));
    t.Radio("ISBNFormat", "RB-IS-BWS", ControlId::RadioButton_ISBNWithSpaces, false,
            TP_WHEN_CHECKED(ISBN.Format, 1));
    t.Radio("ISBNFormat", "RB-IS-BWD", ControlId::RadioButton_ISBNWithDashes, true,
            TP_WHEN_CHECKED(ISBN.Format, 2));

    t.Group(SettingGroup::ISSN);
    t.SymbologyHeader("IS-S", SymbologyOf("ISSN"), &O::ISSN, true, "ISSN ");
    t.SymbologyTexts("IS-S", SymbologyOf("ISSN"), &O::ISSN, "");
    t.Radio("ISSNFormat", "RB-IS-SNUM", ControlId::RadioButton_ISSNNumeric, false,
            TP_WHEN_CHECKED(ISSN.Format, 0));
    t.Radio("ISSNFormat", "RB-IS-SWD", ControlId::RadioButton_ISSNWithDashes, true,
            TP_WHEN_CHECKED(ISSN.Format, 1));

    t.Group(SettingGroup::Code128);
    t.SymbologyHeader("K-", SymbologyOf("Code128"), &O::Code128);
    t.SymbologyTexts("K-", SymbologyOf("Code128"), &O::Code128, "K");
    t.Bool("CB-K-F2NBL", ControlId::CheckBox_Code128FNC2Enable, false, TP_CHECKED(Code128.FNC2Enable));
    t.Radio("FNC3", "RB-K-F3IGN", ControlId::RadioButton_Code128FNC3Ignore, false);
    t.Radio("FNC3", "RB-K-F3DEL", ControlId::RadioButton_Code128FNC3Delete, true,
            TP_CHECKED(Code128.FNC3Delete));
    t.Length("ED-K-LMIN", ControlId::Edit_Code128LenMin, &O::Code128LenMin, 4, 1, 255);

    t.Group(SettingGroup::Code39);
    t.SymbologyHeader("M-", SymbologyOf("Code39"), &O::Code39);
    t.Bool("CB-M-CDC", ControlId::CheckBox_Code39CDCalculate, false, TP_CHECKED(Code39.CDCalculate));
    t.Bool("CB-M-CDI", ControlId::CheckBox_Code39CDInclude, false, TP_CHECKED(Code39.CDInclude));
    t.Bool("CB-M-STST", ControlId::CheckBox_Code39StSt, false, TP_CHECKED(Code39.StSt));
    t.Bool("CB-M-FASC", ControlId::CheckBox_Code39FullASCII, false, TP_CHECKED(Code39.FullASCII));
    t.SymbologyTexts("M-", SymbologyOf("Code39"), &O::Code39, "M");
    t.Length("ED-M-LMIN", ControlId::Edit_Code39LenMin, &O::Code39LenMin, 1, 1, 64);
    t.Length("ED-M-LMAX", ControlId::Edit_Code39LenMax, &O::Code39LenMax, 64, 1, 64);

    t.Group(SettingGroup::ITF);
    t.SymbologyHeader("I-", SymbologyOf("ITF"), &O::ITF);
    t.Bool("CB-I-CDC", ControlId::CheckBox_ITFCDCalculate, false, TP_CHECKED(ITF.CDCalculate));
    t.Bool("CB-I-CDI", ControlId::CheckBox_ITFCDInclude, false, TP_CHECKED(ITF.CDInclude));
    t.Bool("CB-I-RL0", ControlId::CheckBox_ITFRemoveLdg0, false, TP_CHECKED(ITF.RemoveLdg0));
    t.SymbologyTexts("I-", SymbologyOf("ITF"), &O::ITF, "I");
    t.Length("ED-I-LMIN", ControlId::Edit_ITFLenMin, &O::ITFLenMin, 6, 2, 64);
    t.Length("ED-I-LMAX", ControlId::Edit_ITFLenMax, &O::ITFLenMax, 64, 2, 64);

    t.Group(SettingGroup::Code93);
    t.SymbologyHeader("L-", SymbologyOf("Code93"), &O::Code93);
    t.SymbologyTexts("L-", SymbologyOf("Code93"), &O::Code93, "L");
    t.Length("ED-L-LMIN", ControlId::Edit_Code93LenMin, &O::Code93LenMin, 6, 1, 64);
    t.Length("ED-L-LMAX", ControlId::Edit_Code93LenMax, &O::Code93LenMax, 64, 1, 64);

    t.Group(SettingGroup::Codabar);
    t.SymbologyHeader("N-", SymbologyOf("Codabar"), &O::Codabar);
    t.Bool("CB-N-CDC", ControlId::CheckBox_CodabarCDCalculate, false, TP_CHECKED(Codabar.CDCalculate));
    t.Bool("CB-N-CDI", ControlId::CheckBox_CodabarCDInclude, false, TP_CHECKED(Codabar.CDInclude));
    t.SymbologyTexts("N-", SymbologyOf("Codabar"), &O::Codabar, "N");
    t.Length("ED-N-LMIN", ControlId::Edit_CodabarLenMin, &O::CodabarLenMin, 6, 1, 64);
    t.Length("ED-N-LMAX", ControlId::Edit_CodabarLenMax, &O::CodabarLenMax, 64, 1, 64);
    t.Radio("CodabarStSt", "RB-N-STST1", ControlId::RadioButton_CodabarStStNone, true,
            TP_WHEN_CHECKED(Codabar.StartStop, 0));
    t.Radio("CodabarStSt", "RB-N-STST2", ControlId::RadioButton_CodabarStStABCD, false,
            TP_WHEN_CHECKED(Codabar.StartStop, 1));
    t.Radio("CodabarStSt", "RB-N-STST3", ControlId::RadioButton_CodabarStStDC, false,
            TP_WHEN_CHECKED(Codabar.StartStop, 2));
    t.Radio("CodabarStSt", "RB-N-STST4", ControlId::RadioButton_CodabarStStATBN, false,
            TP_WHEN_CHECKED(Codabar.StartStop, 3));

    t.Group(SettingGroup::R4020);
    t.Radio("TimeStamp", "RB-R-TSDA", ControlId::RadioButton_TimeStampDisable, true);
    t.Radio("TimeStamp", "RB-R-TSEA", ControlId::RadioButton_TimeStampEnable, false,
            TP_WHEN_CHECKED(TimeStampEnable, true));
    t.Radio("DeleteButton", "RB-R-DBDA", ControlId::RadioButton_DeleteButtonDisable, false);
    t.Radio("DeleteButton", "RB-R-DBEA", ControlId::RadioButton_DeleteButtonEnable, true,
            TP_WHEN_CHECKED(DeleteButtonEnable, true));
    for (int i = 0; i < static_cast<int>(TimeStampFormatButtons.size()); ++i)
        t.Radio("TimeStampFormat", "RB-R-TS" + std::to_string(i + 1), TimeStampFormatButtons[i], i == 0,
                [i](OptionsRecord& o, const ControlState& c) {
                    if (c.Checked)
                        o.TimeStampFormat = static_cast<std::uint8_t>(i);
                });
    t.Bool("CB-R-WU", ControlId::CheckBox_R4020Wakeup, false);

    t.Group(SettingGroup::KeyMapTable);
    t.Raw("SG-KB-KEYMAP", SettingKind::Table, SettingBinding::KeyMap, ControlId::StringGrid_KeyMap);

    for (auto& row : rows)
        row.ReadStage = StageOf(row);
    return rows;
}

} // namespace

const std::vector<SettingRow>& SettingsTable() {
    static const std::vector<SettingRow> table = BuildTable();
    return table;
}

const SettingRow* FindSetting(const std::string& name) {
    const auto& table = SettingsTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const SettingRow& r) { return r.Name == name; });
    return found == table.end() ? nullptr : &*found;
}

void ResetGroupOptions(SettingGroup group, OptionsRecord& options) {
    if (group == SettingGroup::Keyboard)
        options.KBTerminator = 0;
    if (group == SettingGroup::R4020) {
        options.TimeStampEnable = false;
        options.DeleteButtonEnable = false;
    }
}

} // namespace tp
