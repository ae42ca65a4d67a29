#include "app/Uninstall.h"

#include "platform/Store.h"
#include "platform/StoreFile.h"
#include "settings/Autostart.h"
#include "settings/SettingsModel.h"

namespace tp::app {

std::vector<std::string> RemoveInstallation() {
    std::vector<std::string> left = RemoveAutostart();
    StoreKey::DeleteKey(SettingsKeyPath);
    // A store that cannot be read hides whether the key is still in it: that counts as left.
    if (const auto problem = StoreReadProblem())
        left.push_back("the settings in " + StoreFile::DefaultPath() + " (" + *problem + ")");
    else if (StoreKey::Open(SettingsKeyPath, false))
        left.push_back("the settings in " + StoreFile::DefaultPath());
    return left;
}

} // namespace tp::app
