#include "app/KeyboardMode.h"

#include "app/ErrorMsg.h"
#include "app/FormatSettings.h"
#include "barcode/FormatRecords.h"
#include "link/TConn.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "typing/KeyboardBackend.h"

#include <span>

namespace tp::app {

KeyboardModeHost::KeyboardModeHost(const SettingsModel& model, Hooks hooks)
    : m_model(model), m_hooks(std::move(hooks)), m_typing(model.Opts()) {}

std::string KeyboardModeHost::PortText() {
    return m_hooks.portText ? m_hooks.portText() : std::string();
}

void KeyboardModeHost::UpdateModelDisplay() {
    if (m_hooks.updateModelDisplay)
        m_hooks.updateModelDisplay();
}

void KeyboardModeHost::DeliverWedgeRecord(std::span<const std::uint8_t> records) {
    FormatContext context;
    context.KeyboardWedgeMode = true;
    context.Code128Pending = std::move(m_code128Pending);
    context.LastLine = std::move(m_lastLine);
    const auto typeFlushedLine = [this](const std::string& line) { typeLine(line); };
    FormatResult result = FormatRecords(records, m_model.Opts(), OutputFormatFromSettings(m_model),
                                        std::move(context), typeFlushedLine);
    m_code128Pending = std::move(result.Code128Pending);
    m_lastLine = std::move(result.LastLine);
    // A scan that became no line (held back by FNC2 for the next one, or without data) types nothing:
    // a lone terminator would end the input before the joined text arrives.
    if (result.LineAssembled)
        typeLine(m_lastLine);
}

void KeyboardModeHost::typeLine(const std::string& line) {
    m_typing.TypeString(line);
    if (const std::string problem = Keyboard().LineProblem(); !problem.empty() && m_hooks.lineNotTyped)
        m_hooks.lineNotTyped(problem);
}

bool EnterKeyboardMode(TConn& conn, const ModelCheck& checkModel) {
    DebugWrite("Button_KBWedgeClick();");
    if (!conn.IsActive()) {
        ErrorMsg(1);
        return false;
    }
    if (!checkModel())
        return false;
    conn.Reconnect();
    return true;
}

} // namespace tp::app
