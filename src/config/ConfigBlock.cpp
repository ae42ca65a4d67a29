#include "config/ConfigBlock.h"

#include "config/ConfigCRC.h"

namespace tp {
namespace {

constexpr std::size_t CoveredBytes = 13;
constexpr std::uint8_t ModeMask = 0xC0, ModeAuto = 0xC0, ModeKeyboard = 0x40, ModeDownload = 0x80;
constexpr std::uint8_t CheckDigitFlag = 0x80, LengthMask = 0x7F;

// The symbology enable flags in the bit order of byte 9.
constexpr bool ScannerConfig::*EnableBits[6] = {
    &ScannerConfig::EANEnabled,    &ScannerConfig::Code128Enabled, &ScannerConfig::ITFEnabled,
    &ScannerConfig::Code39Enabled, &ScannerConfig::Code93Enabled,  &ScannerConfig::CodabarEnabled};

std::uint16_t BlockCRC(const ConfigBlock& block) {
    return ConfigCRC(std::string_view(reinterpret_cast<const char*>(block.data()), CoveredBytes));
}

std::uint8_t WithFlag(bool flag, std::uint8_t length) {
    return static_cast<std::uint8_t>((flag ? CheckDigitFlag : 0) | (length & LengthMask));
}

std::uint8_t ModeByte(ScanMode mode) {
    switch (mode) {
    case ScanMode::KeyboardOnly:
        return ModeKeyboard;
    case ScanMode::DownloadOnly:
        return ModeDownload;
    case ScanMode::Auto:
        break;
    }
    return ModeAuto;
}

std::optional<ScanMode> ModeOf(std::uint8_t byte) {
    switch (byte & ModeMask) {
    case ModeKeyboard:
        return ScanMode::KeyboardOnly;
    case ModeDownload:
        return ScanMode::DownloadOnly;
    case ModeAuto:
        return ScanMode::Auto;
    default:
        return std::nullopt;
    }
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

void EncodeConfigBlock(const ScannerConfig& config, ConfigBlock& block) {
    block[0] = config.ITFLenMax;
    block[1] = WithFlag(config.ITFCalculateCheckDigit, config.ITFLenMin);
    block[2] = config.Code39LenMax;
    block[3] = WithFlag(config.Code39CalculateCheckDigit, config.Code39LenMin);
    block[4] = config.Code93LenMax;
    block[5] = WithFlag(false, config.Code93LenMin);
    block[6] = config.CodabarLenMax;
    block[7] = WithFlag(config.CodabarCalculateCheckDigit, config.CodabarLenMin);
    if (config.Mode)
        block[8] = ModeByte(*config.Mode);
    block[9] = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (config.*EnableBits[bit])
            block[9] = static_cast<std::uint8_t>(block[9] | (1 << bit));
    block[10] = config.Code128LenMin;
    block[11] = block[12] = block[13] = 0;
    const std::uint16_t crc = BlockCRC(block);
    block[14] = static_cast<std::uint8_t>(crc >> 8);
    block[15] = static_cast<std::uint8_t>(crc & 0xFF);
}

std::optional<ScannerConfig> DecodeConfigBlock(const ConfigBlock& b) {
    const std::uint16_t crc = BlockCRC(b);
    if (b[14] != (crc >> 8) || b[15] != (crc & 0xFF))
        return std::nullopt;
    ScannerConfig config;
    config.ITFLenMax = b[0];
    config.ITFLenMin = b[1] & LengthMask;
    config.ITFCalculateCheckDigit = (b[1] & CheckDigitFlag) != 0;
    config.Code39LenMax = b[2];
    config.Code39LenMin = b[3] & LengthMask;
    config.Code39CalculateCheckDigit = (b[3] & CheckDigitFlag) != 0;
    config.Code93LenMax = b[4];
    config.Code93LenMin = b[5] & LengthMask;
    config.CodabarLenMax = b[6];
    config.CodabarLenMin = b[7] & LengthMask;
    config.CodabarCalculateCheckDigit = (b[7] & CheckDigitFlag) != 0;
    config.Mode = ModeOf(b[8]);
    for (int bit = 0; bit < 6; ++bit)
        config.*EnableBits[bit] = (b[9] >> bit) & 1;
    config.Code128LenMin = b[10];
    return config;
}

void EncodeUserIDRecord(std::string_view userID, ConfigBlock& block) {
    std::string id(userID.substr(0, 8));
    id.resize(8, ' ');
    for (std::size_t i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint8_t>(id[i]);
}

void EncodeClockSettings(const ClockSettings& settings, ConfigBlock& block) {
    block[12] = settings.TimeStampEnabled ? 1 : 0;
    block[13] = settings.DeleteButtonDisabled ? 1 : 0;
    block[14] = settings.AutomaticDownload ? 1 : 0;
}

} // namespace tp
