#include "config/ConfigBlock.h"

#include "config/ConfigCRC.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

namespace tp {
namespace {

constexpr std::size_t CoveredBytes = 13;
constexpr std::uint8_t ModeAuto = 0xC0, ModeKeyboard = 0x40, ModeDownload = 0x80;

// The symbology enable check boxes in the bit order of byte 9.
const ControlId EnableBits[6] = {
    ControlId::CheckBox_SetupEANEnable,    ControlId::CheckBox_SetupCode128Enable,
    ControlId::CheckBox_SetupITFEnable,    ControlId::CheckBox_SetupCode39Enable,
    ControlId::CheckBox_SetupCode93Enable, ControlId::CheckBox_SetupCodabarEnable};

std::uint16_t BlockCRC(const ConfigBlock& block) {
    return ConfigCRC(std::string_view(reinterpret_cast<const char*>(block.data()), CoveredBytes));
}

std::uint8_t WithFlag(bool flag, std::uint8_t length) {
    return static_cast<std::uint8_t>((flag ? 0x80 : 0) | (length & 0x7F));
}

// A length applied from the block: into the model's record and, as decimal text, into its field.
void ApplyLength(SettingsModel& model, std::uint8_t OptionsRecord::*length, ControlId field,
                 std::uint8_t value) {
    model.Opts().*length = value;
    model.SetText(field, std::to_string(value));
}

} // namespace

bool ParseScannerInfo(const std::string& bytes, ScannerInfo& info) {
    if (bytes.size() < 36)
        return false;
    for (std::size_t i = 0; i < info.Block.size(); ++i)
        info.Block[i] = static_cast<std::uint8_t>(bytes[i]);
    info.SerialNumber = bytes.substr(16, 8);
    for (char& c : info.SerialNumber)
        if (c == ';')
            c = 'K';
    info.UserID = bytes.substr(24, 8);
    info.Firmware = bytes.substr(32, 4);
    return true;
}

void BuildConfigData(const SettingsModel& model, ConfigBlock& block) {
    DebugWrite("BuildConfigData();");
    const OptionsRecord& o = model.Opts();
    block[0] = o.ITFLenMax;
    block[1] = WithFlag(model.Checked(ControlId::CheckBox_ITFCDCalculate), o.ITFLenMin);
    block[2] = o.Code39LenMax;
    block[3] = WithFlag(model.Checked(ControlId::CheckBox_Code39CDCalculate), o.Code39LenMin);
    block[4] = o.Code93LenMax;
    block[5] = WithFlag(false, o.Code93LenMin);
    block[6] = o.CodabarLenMax;
    block[7] = WithFlag(model.Checked(ControlId::CheckBox_CodabarCDCalculate), o.CodabarLenMin);
    if (model.Checked(ControlId::RadioButton_SetupAuto))
        block[8] = ModeAuto;
    if (model.Checked(ControlId::RadioButton_SetupKeyboardOnly))
        block[8] = ModeKeyboard;
    if (model.Checked(ControlId::RadioButton_SetupDownloadOnly))
        block[8] = ModeDownload;
    block[9] = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (model.Checked(EnableBits[bit]))
            block[9] = static_cast<std::uint8_t>(block[9] | (1 << bit));
    block[10] = o.Code128LenMin;
    block[11] = block[12] = block[13] = 0;
    const std::uint16_t crc = BlockCRC(block);
    block[14] = static_cast<std::uint8_t>(crc >> 8);
    block[15] = static_cast<std::uint8_t>(crc & 0xFF);
}

bool SetConfigData(SettingsModel& model, const ScannerInfo& info) {
    DebugWrite("SetConfigData();");
    model.SetText(ControlId::Edit_SetupUserID, info.UserID);
    model.SetText(ControlId::Edit_SetupSN, info.SerialNumber);
    model.SetText(ControlId::Edit_SetupFirmware, info.Firmware);

    const ConfigBlock& b = info.Block;
    const std::uint16_t crc = BlockCRC(b);
    if (b[14] != (crc >> 8) || b[15] != (crc & 0xFF)) {
        return false;
    }
    using O = OptionsRecord;
    ApplyLength(model, &O::ITFLenMax, ControlId::Edit_ITFLenMax, b[0]);
    ApplyLength(model, &O::ITFLenMin, ControlId::Edit_ITFLenMin, b[1] & 0x7F);
    model.SetChecked(ControlId::CheckBox_ITFCDCalculate, (b[1] & 0x80) != 0);
    ApplyLength(model, &O::Code39LenMax, ControlId::Edit_Code39LenMax, b[2]);
    ApplyLength(model, &O::Code39LenMin, ControlId::Edit_Code39LenMin, b[3] & 0x7F);
    model.SetChecked(ControlId::CheckBox_Code39CDCalculate, (b[3] & 0x80) != 0);
    ApplyLength(model, &O::Code93LenMax, ControlId::Edit_Code93LenMax, b[4]);
    ApplyLength(model, &O::Code93LenMin, ControlId::Edit_Code93LenMin, b[5] & 0x7F);
    ApplyLength(model, &O::CodabarLenMax, ControlId::Edit_CodabarLenMax, b[6]);
    ApplyLength(model, &O::CodabarLenMin, ControlId::Edit_CodabarLenMin, b[7] & 0x7F);
    model.SetChecked(ControlId::CheckBox_CodabarCDCalculate, (b[7] & 0x80) != 0);
    switch (b[8] & 0xC0) {
    case ModeKeyboard:
        model.SetChecked(ControlId::RadioButton_SetupKeyboardOnly, true);
        break;
    case ModeDownload:
        model.SetChecked(ControlId::RadioButton_SetupDownloadOnly, true);
        break;
    case ModeAuto:
        model.SetChecked(ControlId::RadioButton_SetupAuto, true);
        break;
    default:
        break; // no mode in the block: the selection stays
    }
    for (int bit = 0; bit < 6; ++bit)
        model.SetChecked(EnableBits[bit], (b[9] >> bit) & 1);
    ApplyLength(model, &O::Code128LenMin, ControlId::Edit_Code128LenMin, b[10]);
    return true;
}

void WriteUserIDRecord(const SettingsModel& model, ConfigBlock& block) {
    std::string id = model.Text(ControlId::Edit_SetupUserID).substr(0, 8);
    id.resize(8, ' ');
    for (std::size_t i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint8_t>(id[i]);
}

void WriteClockSettings(const SettingsModel& model, ConfigBlock& block) {
    block[12] = model.Checked(ControlId::RadioButton_TimeStampDisable) ? 0 : 1;
    block[13] = model.Checked(ControlId::RadioButton_DeleteButtonDisable) ? 1 : 0;
    block[14] = model.Checked(ControlId::CheckBox_R4020Wakeup) ? 1 : 0;
}

void WriteClockTime(const std::tm& localTime, ConfigBlock& block) {
    char digits[32] = {};
    std::strftime(digits, sizeof digits, "%m%d%y%H%M%S", &localTime);
    for (std::size_t i = 0; i < 12; ++i)
        block[i] = static_cast<std::uint8_t>(digits[i]);
}

} // namespace tp
