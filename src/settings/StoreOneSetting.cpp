#include "platform/FileLock.h"
#include "platform/StoreFile.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"

#include <optional>

namespace tp {

// A command that changed one setting writes that value alone: the store replays it under its lock onto
// the file as it is then, so what other processes stored meanwhile stays. Writing every value, as the
// window's full store does, would put back the stale copies this process read at its start.
bool SettingsModel::StoreOneSetting(const SettingRow& row) {
    DebugWrite("StoreOneSetting(" + row.Name + ");");
    if (m_readingRegistry)
        return true;
    std::optional<FileLock> installTurn;
    for (;;) {
        auto key = OpenSettingsKey(true);
        if (!key)
            return false;
        // Before the first full store the settings are not installed: store them all, or the desktop
        // program would take the half-filled store for a first run and put its defaults over the change.
        // Commands that find it so take turns and look again, so that only the first stores everything.
        if (!key->HasValue("RB-G-CRLF")) {
            key.reset();
            if (m_memoryStore || installTurn)
                return UpdateWindowsRegistry();
            installTurn.emplace(StoreFile::DefaultPath() + ".install.lock");
            continue;
        }
        std::vector<const SettingRow*> written;
        // A radio button is one choice of its group: the buttons it unchecked are stored with it, or the
        // group would read back with two buttons on.
        for (const auto& other : SettingsTable()) {
            if (&other != &row && (other.RadioGroup.empty() || other.RadioGroup != row.RadioGroup))
                continue;
            WriteSetting(*key, other);
            written.push_back(&other);
        }
        DebugWrite("StoreOneSetting(): end;");
        if (!key->Close())
            return false;
        for (const SettingRow* stored : written)
            RememberStored(*stored);
        return true;
    }
}

} // namespace tp
