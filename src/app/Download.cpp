#include "app/Download.h"

#include "app/ErrorMsg.h"
#include "app/FormatSettings.h"
#include "barcode/FormatRecords.h"
#include "link/TConn.h"
#include "platform/UiService.h"
#include "settings/SettingsModel.h"

#include <algorithm>

namespace tp::app {

std::optional<DownloadResult> RunDownload(TConn& conn, const SettingsModel& model, bool deleteAfterDownload,
                                          const ModelCheck& checkModel) {
    if (!conn.IsActive()) {
        ErrorMsg(1);
        return std::nullopt;
    }
    if (!checkModel() || !conn.Reconnect())
        return std::nullopt;
    // Lines without the bar code data keep nothing of the scans: the memory stays until a download with
    // a field for them.
    const auto fields = OutputFormatFromSettings(model).Fields;
    if (deleteAfterDownload && std::find(fields.begin(), fields.end(), FieldBarcode) == fields.end()) {
        deleteAfterDownload = false;
        Ui().ShowMessage(
            "Tallyport",
            "No output field holds the bar code data (see the Field Setup page), so the scanner's "
            "memory is not deleted after this download.",
            MessageIcon::Warning, MessageButtons::Ok);
    }
    auto download = conn.Download(deleteAfterDownload);
    if (!download)
        return std::nullopt;

    DownloadResult result;
    result.SerialNumber = download->Header.SerialNumber.substr(0, 8);
    std::replace(result.SerialNumber.begin(), result.SerialNumber.end(), ';', 'K');
    result.UserID = download->Header.UserID.substr(0, 8);
    // The lines carry the header as it was received, not the shortened texts.
    FormatContext context;
    context.SerialNumber = download->Header.SerialNumber;
    context.UserID = download->Header.UserID;
    result.DownloadText =
        FormatRecords(download->Records, model.Opts(), OutputFormatFromSettings(model), context).DownloadText;
    result.Records = std::move(download->Records);
    return result;
}

} // namespace tp::app
