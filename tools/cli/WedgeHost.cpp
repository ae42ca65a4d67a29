#include "WedgeHost.h"

#include "barcode/FormatRecords.h"
#include "barcode/Keyboard.h"
#include "link/RecordBuffer.h"
#include "settings/Options.h"

#include <span>

namespace tp::cli {

WedgeHost::WedgeHost(std::string portText, OutputFormat format)
    : m_portText(std::move(portText)), m_format(std::move(format)) {}

void WedgeHost::DeliverWedgeRecord() {
    FormatContext context;
    context.KeyboardWedgeMode = true;
    context.Code128Pending = std::move(m_code128Pending);
    context.LastLine = std::move(m_lastLine);
    const auto typeFlushedLine = [](const std::string& line) { TypeString(line); };
    FormatResult result = FormatRecords(std::span<const std::uint8_t>(DataBuf.data(), DataLen), Options,
                                        m_format, std::move(context), typeFlushedLine);
    m_code128Pending = std::move(result.Code128Pending);
    m_lastLine = std::move(result.LastLine);
    // A scan that became no line (held back by FNC2 for the next one, or without data) types nothing:
    // a lone terminator would end the input before the joined text arrives.
    if (result.LineAssembled)
        TypeString(m_lastLine);
}

} // namespace tp::cli
