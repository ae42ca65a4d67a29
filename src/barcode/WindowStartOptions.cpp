#include "barcode/WindowStartOptions.h"

#include "settings/SettingsModel.h"

namespace tp {

OptionsRecord WindowStartOptions() {
    OptionsRecord options;
    SettingsModel model(options);
    model.RefreshOptions();
    return options;
}

} // namespace tp
