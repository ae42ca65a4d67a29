// Formats an arbitrary record buffer under settings taken from the input's first bytes: every
// switch, format number, field choice and model that changes the path through the conversions.
#include "barcode/FormatRecords.h"
#include "settings/WindowStartOptions.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

class SettingBits {
public:
    SettingBits(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Flag() {
        const bool bit = (Byte(m_flagByte) >> m_flagBit) & 1U;
        if (++m_flagBit == 8) {
            m_flagBit = 0;
            m_flagByte = m_used++;
        }
        return bit;
    }
    std::uint8_t Number(std::uint8_t limit) { return static_cast<std::uint8_t>(Byte(m_used++) % limit); }
    std::size_t Used() const { return m_used < m_size ? m_used : m_size; }

private:
    std::uint8_t Byte(std::size_t at) const { return at < m_size ? m_data[at] : 0; }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_used = 1;
    std::size_t m_flagByte = 0;
    int m_flagBit = 0;
};

void Page(tp::SymbologyOptions& page, SettingBits& bits, const char* header, const char* id) {
    page.Header = bits.Flag();
    page.Trailer = bits.Flag();
    page.HeaderText = header;
    page.TrailerText = "\x02";
    page.BarcodeID = id;
    page.CheckDigit = bits.Flag();
    page.NumberSystem = bits.Flag();
    page.NumSysAlways = bits.Flag();
    page.ToEAN = bits.Flag();
    page.ToUPCA = bits.Flag();
    page.ConvertToISBN = bits.Flag();
    page.FNC2Enable = bits.Flag();
    page.FNC3Delete = bits.Flag();
    page.CDCalculate = bits.Flag();
    page.CDInclude = bits.Flag();
    page.StSt = bits.Flag();
    page.FullASCII = bits.Flag();
    page.RemoveLdg0 = bits.Flag();
    page.Format = bits.Number(4);
    page.StartStop = bits.Number(5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingBits bits(data, size);
    static const tp::OptionsRecord startOptions = tp::WindowStartOptions();
    tp::OptionsRecord options = startOptions;
    for (tp::SymbologyOptions* page :
         {&options.UPCA, &options.UPCE, &options.EAN13, &options.EAN8, &options.ISBN, &options.ISSN,
          &options.Code128, &options.Code39, &options.ITF, &options.Code93, &options.Codabar})
        Page(*page, bits, "H", "ID");
    options.GeneralBarcodeID = bits.Flag();
    options.GeneralHeaderTrailer = bits.Flag();
    options.GeneralHeader = bits.Flag();
    options.GeneralTrailer = bits.Flag();
    options.GeneralHeaderText = "<";
    options.GeneralTrailerText = ">";
    options.TimeStampEnable = bits.Flag();
    options.TimeStampFormat = bits.Number(8);
    const tp::ScannerModel models[] = {tp::ScannerModel::None, tp::ScannerModel::R4020,
                                       tp::ScannerModel::R4080, tp::ScannerModel::R4080};
    options.ScannerModel = models[bits.Number(4)];

    tp::OutputFormat format;
    for (auto& field : format.Fields)
        field = bits.Number(6);
    format.Separator = std::string(bits.Number(3), ',');

    tp::FormatContext context;
    context.KeyboardWedgeMode = bits.Flag();
    context.SerialNumber = "SN";
    context.UserID = "UID";
    context.Code128Pending = bits.Flag() ? "held" : "";

    const std::size_t used = bits.Used();
    const std::span<const std::uint8_t> records(data + used, size - used);
    std::size_t typed = 0;
    const tp::FormatResult result = tp::FormatRecords(
        records, options, format, context, [&typed](const std::string& line) { typed += line.size(); });
    // Download mode delivers into the text only; keyboard mode types and never fills the text.
    if (context.KeyboardWedgeMode ? !result.DownloadText.empty() : typed != 0)
        __builtin_trap();
    return 0;
}
