#include "app/UnsavedDataRescue.h"

#include "app/FormatSettings.h"
#include "barcode/DataFile.h"
#include "barcode/DataFileFormat.h"
#include "platform/RescueFile.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"

#include <cstdio>

namespace tp::app {

void RescueUnsavedData(const DataFile& data, const SettingsModel& model) {
    if (!data.DataUnsaved())
        return;
    const std::string bytes =
        DataFileBytes(data.Lines(), DataFileSettingsFromSettings(model), data.TextFileMode());
    const auto rescued = SaveRescueFile(bytes, data.TextFileMode() ? ".txt" : ".bin");
    const std::string text = rescued ? "the downloaded data that were not saved are kept in " + *rescued
                                     : "the downloaded data that were not saved could not be kept anywhere";
    DebugWrite(text);
    std::fprintf(stderr, "tallyport: %s\n", text.c_str());
    std::fflush(stderr);
    if (rescued && !NoteRescueFile(*rescued))
        DebugWrite("the note for the next start could not be written");
}

void TellRescuedData() {
    const auto rescued = TakeRescueNotes();
    if (rescued.empty())
        return;
    std::string text = "When Tallyport last ended with the session, downloaded data had not been saved. They "
                       "were kept in:";
    for (const auto& path : rescued)
        text += "\r\n" + path;
    DebugWrite(text);
    Ui().ShowMessage("Tallyport", text, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace tp::app
