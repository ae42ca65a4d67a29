#pragma once

#include "platform/StoreDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// The file that holds the store. Readers take the last complete file without a lock (saves replace
// it by rename, so it is never seen half-written); writers hold the lock file beside it from load to
// save, so concurrent writers apply their changes one after the other and lose nothing.
class StoreFile {
public:
    explicit StoreFile(std::string path);

    // $XDG_CONFIG_HOME/tallyport/registry.reg, ~/.config/... when the variable is unset or not absolute.
    static std::string DefaultPath();

    const std::string& Path() const { return m_path; }

    // The stored document: empty when there is no file yet, or when the file was damaged (it is then
    // moved aside, with a notice). Nothing when the file cannot be read (the reason is reported).
    std::optional<StoreDocument> Load() const;

    // Why the file cannot be read; nothing when it can, or when there is none.
    std::optional<std::string> ReadProblem() const;

    // See KeepStoreCopy in Store.h.
    std::optional<std::string> KeepCopy(const std::string& why) const;

    // The last failure reported by any store file of this process.
    static std::string LastProblem();
    // See TakeStoreNotices in Store.h.
    static std::vector<std::string> TakeNotices();

    // Under the lock: loads, lets `change` edit the document, and saves it when `change` answers true.
    // False (with the reason reported) when the store could not be locked, read or saved.
    bool Update(const std::function<bool(StoreDocument&)>& change) const;

private:
    enum class ReadResult { Loaded, Missing, Damaged, Failed };
    // With `remember`, the text and its document are kept, so that the next read under the lock, which
    // mostly finds the file unchanged, takes the document instead of parsing the same text again.
    ReadResult read(StoreDocument& document, std::string& problem, bool remember) const;
    // Load; a damaged file is moved aside only with the lock held, so without it the lock is taken
    // and the file read once more.
    std::optional<StoreDocument> load(bool lockHeld) const;
    bool save(const StoreDocument& document) const;
    void moveAside(const std::string& reason) const;

    std::string m_path;
    mutable std::string m_rememberedText;
    mutable std::optional<StoreDocument> m_rememberedDocument;
};

} // namespace tp
