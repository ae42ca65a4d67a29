#include "settings/WindowStartOptions.h"

#include "settings/SettingsModel.h"

namespace tp {

OptionsRecord WindowStartOptions() {
    return SettingsModel().Opts();
}

} // namespace tp
