#include "settings/TimeDateFields.h"

#include "platform/Store.h"
#include "settings/ControlGroups.h"
#include "settings/SettingsModel.h"

namespace tp {
namespace {

constexpr int NoField = 0;
constexpr int BarcodeField = 1;
constexpr int TimeDateField = 4;

ControlId fieldControl(int field) {
    return FieldLists.at(static_cast<std::size_t>(field - 1));
}

} // namespace

void ReplaceTimeDateField(SettingsModel& model, int field) {
    bool barcodeElsewhere = false;
    for (int other = 1; other <= 4; ++other)
        barcodeElsewhere =
            barcodeElsewhere || (other != field && model.ItemIndex(fieldControl(other)) == BarcodeField);
    model.SetItemIndex(fieldControl(field), barcodeElsewhere ? NoField : BarcodeField);
    const std::string text =
        "Field " + std::to_string(field) +
        " was set to Time/Date, which only the R-4020 has a clock for. It now outputs " +
        (barcodeElsewhere ? "nothing (another field outputs the bar code data)." : "the bar code data.");
    model.Tell({SettingsNotice::Severity::Information, "Tallyport", text});
}

void ReplaceStoredTimeDateFields(SettingsModel& model, const StoreKey& key) {
    if (model.Opts().ScannerModel == ScannerModel::R4020)
        return;
    for (int field = 1; field <= 4; ++field)
        if (key.ReadDWord("CO-FS-F" + std::to_string(field)) == static_cast<std::uint32_t>(TimeDateField))
            ReplaceTimeDateField(model, field);
}

} // namespace tp
