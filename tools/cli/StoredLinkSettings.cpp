#include "StoredLinkSettings.h"

#include "link/LinkFlags.h"
#include "platform/Store.h"
#include "settings/Options.h"

namespace tp::cli {

void LoadStoredLinkSettings() {
    const auto key = StoreKey::Open("\\Software\\Norvane\\TallyLink", false);
    if (!key)
        return;
    if (const auto model = key->ReadBinary("VA-SCAMOD"); model && model->size() == 1)
        Options.ScannerModel = static_cast<std::uint8_t>((*model)[0]);
    if (const auto deleteMemory = key->ReadDWord("CB-DL-DMEM"))
        Options.DeleteAfterDownload = *deleteMemory != 0;
    if (const auto wakeup = key->ReadDWord("CB-R-WU"))
        R4020Wakeup = *wakeup != 0;
}

} // namespace tp::cli
