#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

namespace tp {

// A command that changed one setting writes that value alone: the store replays it under its lock onto
// the file as it is then, so what other processes stored meanwhile stays. Writing every value, as the
// window's full store does, would put back the stale copies this process read at its start.
bool SettingsModel::StoreOneSetting(const SettingRow& row) {
    DebugWrite("StoreOneSetting(" + row.Name + ");");
    if (m_readingRegistry)
        return true;
    auto key = OpenSettingsKey(true);
    if (!key)
        return false;
    // Before the first full store the settings are not installed yet: store them all, so that the
    // desktop program does not take a half-filled store for a first run and overwrite the change.
    if (!key->HasValue("RB-G-CRLF")) {
        key.reset();
        return UpdateWindowsRegistry();
    }
    // A radio button is one choice of its group: the buttons it unchecked are stored with it, or the
    // group would read back with two buttons on.
    for (const auto& other : SettingsTable()) {
        if (&other != &row && (other.RadioGroup.empty() || other.RadioGroup != row.RadioGroup))
            continue;
        WriteSetting(*key, other);
        RefreshGroup(other.Group);
    }
    DebugWrite("StoreOneSetting(): end;");
    return key->Close();
}

} // namespace tp
