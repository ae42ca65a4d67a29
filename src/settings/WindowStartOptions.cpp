#include "settings/WindowStartOptions.h"

#include "settings/SettingsModel.h"

namespace tp {

OptionsRecord WindowStartOptions() {
    OptionsRecord options;
    SettingsModel model(options);
    return options;
}

} // namespace tp
