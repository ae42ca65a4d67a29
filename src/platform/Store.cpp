#include "platform/Store.h"

#include "platform/StoreFile.h"
#include "platform/StoreFileKey.h"

#include <cstdio>

namespace tp {
namespace {

std::optional<std::string> validPath(const std::string& path) {
    auto normal = NormalizeStorePath(path);
    if (!normal) {
        std::fprintf(stderr, "tallyport: settings store: \"%s\" is not a valid key path\n", path.c_str());
        std::fflush(stderr);
    }
    return normal;
}

} // namespace

std::unique_ptr<StoreKey> StoreKey::Open(const std::string& path, bool create) {
    const auto keyPath = validPath(path);
    if (!keyPath)
        return nullptr;
    StoreFile file(StoreFile::DefaultPath());
    auto document = file.Load();
    if (!document)
        return nullptr;
    if (const StoreKeyData* key = document->Find(*keyPath))
        return std::make_unique<StoreFileKey>(std::move(file), *key);
    if (!create)
        return nullptr;
    // The key exists from here on, as a created registry key does, even if nothing is written to it.
    StoreKeyData created;
    const bool saved = file.Update([&](StoreDocument& current) {
        const bool existed = current.Find(*keyPath) != nullptr;
        created = current.FindOrCreate(*keyPath);
        return !existed;
    });
    if (!saved)
        return nullptr;
    return std::make_unique<StoreFileKey>(std::move(file), std::move(created));
}

bool StoreKey::DeleteKey(const std::string& path) {
    const auto keyPath = validPath(path);
    if (!keyPath || keyPath->empty())
        return false;
    bool existed = false;
    const bool saved = StoreFile(StoreFile::DefaultPath()).Update([&](StoreDocument& document) {
        existed = document.EraseTree(*keyPath);
        return existed;
    });
    return saved && existed;
}

std::optional<std::string> StoreReadProblem() {
    return StoreFile(StoreFile::DefaultPath()).ReadProblem();
}

std::string LastStoreProblem() {
    return StoreFile::LastProblem();
}

std::vector<std::string> TakeStoreNotices() {
    return StoreFile::TakeNotices();
}

std::optional<std::string> KeepStoreCopy(const std::string& why) {
    return StoreFile(StoreFile::DefaultPath()).KeepCopy(why);
}

} // namespace tp
