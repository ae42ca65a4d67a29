#include "app/ConfigSettings.h"

#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <utility>

namespace tp::app {
namespace {

// The symbology enable check boxes beside the flags they set.
constexpr std::pair<ControlId, bool ScannerConfig::*> EnableBoxes[] = {
    {ControlId::CheckBox_SetupEANEnable, &ScannerConfig::EANEnabled},
    {ControlId::CheckBox_SetupCode128Enable, &ScannerConfig::Code128Enabled},
    {ControlId::CheckBox_SetupITFEnable, &ScannerConfig::ITFEnabled},
    {ControlId::CheckBox_SetupCode39Enable, &ScannerConfig::Code39Enabled},
    {ControlId::CheckBox_SetupCode93Enable, &ScannerConfig::Code93Enabled},
    {ControlId::CheckBox_SetupCodabarEnable, &ScannerConfig::CodabarEnabled}};

// A length applied from the block: into the model's record and, as decimal text, into its field.
void ApplyLength(SettingsModel& model, std::uint8_t OptionsRecord::*length, ControlId field,
                 std::uint8_t value) {
    model.Opts().*length = value;
    model.SetText(field, std::to_string(value));
}

ControlId ModeButton(ScanMode mode) {
    switch (mode) {
    case ScanMode::KeyboardOnly:
        return ControlId::RadioButton_SetupKeyboardOnly;
    case ScanMode::DownloadOnly:
        return ControlId::RadioButton_SetupDownloadOnly;
    case ScanMode::Auto:
        break;
    }
    return ControlId::RadioButton_SetupAuto;
}

} // namespace

ScannerConfig ScannerConfigFromSettings(const SettingsModel& model) {
    const OptionsRecord& o = model.Opts();
    ScannerConfig config;
    config.ITFLenMax = o.ITFLenMax;
    config.ITFLenMin = o.ITFLenMin;
    config.ITFCalculateCheckDigit = model.Checked(ControlId::CheckBox_ITFCDCalculate);
    config.Code39LenMax = o.Code39LenMax;
    config.Code39LenMin = o.Code39LenMin;
    config.Code39CalculateCheckDigit = model.Checked(ControlId::CheckBox_Code39CDCalculate);
    config.Code93LenMax = o.Code93LenMax;
    config.Code93LenMin = o.Code93LenMin;
    config.CodabarLenMax = o.CodabarLenMax;
    config.CodabarLenMin = o.CodabarLenMin;
    config.CodabarCalculateCheckDigit = model.Checked(ControlId::CheckBox_CodabarCDCalculate);
    config.Code128LenMin = o.Code128LenMin;
    // Should more than one mode button be checked, the last of Auto, Keyboard, Download wins.
    for (const ScanMode mode : {ScanMode::DownloadOnly, ScanMode::KeyboardOnly, ScanMode::Auto})
        if (!config.Mode && model.Checked(ModeButton(mode)))
            config.Mode = mode;
    for (const auto& [box, flag] : EnableBoxes)
        config.*flag = model.Checked(box);
    return config;
}

ClockSettings ClockSettingsFromSettings(const SettingsModel& model) {
    ClockSettings settings;
    settings.TimeStampEnabled = !model.Checked(ControlId::RadioButton_TimeStampDisable);
    settings.DeleteButtonDisabled = model.Checked(ControlId::RadioButton_DeleteButtonDisable);
    settings.AutomaticDownload = model.Checked(ControlId::CheckBox_R4020Wakeup);
    return settings;
}

void ApplyScannerConfig(SettingsModel& model, const ScannerConfig& c) {
    using O = OptionsRecord;
    ApplyLength(model, &O::ITFLenMax, ControlId::Edit_ITFLenMax, c.ITFLenMax);
    ApplyLength(model, &O::ITFLenMin, ControlId::Edit_ITFLenMin, c.ITFLenMin);
    model.SetChecked(ControlId::CheckBox_ITFCDCalculate, c.ITFCalculateCheckDigit);
    ApplyLength(model, &O::Code39LenMax, ControlId::Edit_Code39LenMax, c.Code39LenMax);
    ApplyLength(model, &O::Code39LenMin, ControlId::Edit_Code39LenMin, c.Code39LenMin);
    model.SetChecked(ControlId::CheckBox_Code39CDCalculate, c.Code39CalculateCheckDigit);
    ApplyLength(model, &O::Code93LenMax, ControlId::Edit_Code93LenMax, c.Code93LenMax);
    ApplyLength(model, &O::Code93LenMin, ControlId::Edit_Code93LenMin, c.Code93LenMin);
    ApplyLength(model, &O::CodabarLenMax, ControlId::Edit_CodabarLenMax, c.CodabarLenMax);
    ApplyLength(model, &O::CodabarLenMin, ControlId::Edit_CodabarLenMin, c.CodabarLenMin);
    model.SetChecked(ControlId::CheckBox_CodabarCDCalculate, c.CodabarCalculateCheckDigit);
    if (c.Mode)
        model.SetChecked(ModeButton(*c.Mode), true);
    for (const auto& [box, flag] : EnableBoxes)
        model.SetChecked(box, c.*flag);
    ApplyLength(model, &O::Code128LenMin, ControlId::Edit_Code128LenMin, c.Code128LenMin);
}

void BuildConfigData(const SettingsModel& model, ConfigBlock& block) {
    DebugWrite("BuildConfigData();");
    EncodeConfigBlock(ScannerConfigFromSettings(model), block);
}

bool SetConfigData(SettingsModel& model, const ScannerInfo& info) {
    DebugWrite("SetConfigData();");
    model.SetText(ControlId::Edit_SetupUserID, info.UserID);
    model.SetText(ControlId::Edit_SetupSN, info.SerialNumber);
    model.SetText(ControlId::Edit_SetupFirmware, info.Firmware);
    const std::optional<ScannerConfig> config = DecodeConfigBlock(info.Block);
    if (!config)
        return false;
    ApplyScannerConfig(model, *config);
    return true;
}

} // namespace tp::app
