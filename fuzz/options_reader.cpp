// Options files from anywhere must never crash the reader, and a refused file must leave the settings
// exactly as they were: the merge is all or nothing.
#include "platform/UiService.h"
#include "settings/MemoryStoreKey.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsFileFormat.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class SilentUi final : public tp::UiService {
public:
    tp::MessageAnswer ShowMessage(const std::string&, const std::string&, tp::MessageIcon,
                                  tp::MessageButtons) override {
        return tp::MessageAnswer::Ok;
    }
};

bool Same(const tp::KeyValueList& a, const tp::KeyValueList& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Type != b[i].Type || a[i].DWord != b[i].DWord ||
            a[i].Bytes != b[i].Bytes)
            return false;
    return true;
}

const tp::KeyValueList Baseline = {{"RB-G-CRLF", tp::StoreValueType::DWord, 1, {}},
                                   {"ED-G-HDR", tp::StoreValueType::Binary, 0, "head"}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentUi ui;
    static tp::SettingsModel model;
    static const std::string path = "/dev/shm/tallyport-fuzz-options-" + std::to_string(::getpid()) + ".reg";
    tp::SetUi(&ui);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const tp::OptionsFileContent parsed = tp::ParseOptionsFile(text);

    auto values = tp::MemoryValues(Baseline);
    model.UseMemoryStore(values);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const bool imported = tp::ImportOptions(model, path).Ok();
    if (imported != parsed.Valid)
        std::abort();
    const tp::KeyValueList after = tp::ReadAllValues(tp::MemoryStoreKey(values));
    if (!imported && !Same(after, Baseline))
        std::abort(); // a refused file changed something

    if (imported) {
        // What was merged must read back the same from the file the writer makes of it.
        const tp::KeyValueList& merged = after;
        const tp::OptionsFileContent again = tp::ParseOptionsFile(tp::FormatOptionsFile(merged));
        if (!again.Valid || !Same(again.Values, merged))
            std::abort();
    }
    return 0;
}
