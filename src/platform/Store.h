#pragma once

// The per-user settings store that stands where the Windows registry stood: one text file in
// registry-script form, $XDG_CONFIG_HOME/tallyport/registry.reg. Key paths are written as the
// registry writes them below HKEY_CURRENT_USER, e.g. "\Software\Norvane\TallyLink".
//
// CONTRACT (implemented in Store.cpp and StoreFileKey.cpp): a StoreKey is a handle on one key. Reads see the
// file as it was when the key was opened; writes are collected and, on Close() (or destruction), applied
// under an exclusive lock to the file as it is on disk then, and saved atomically and durably. Two processes
// writing different values at the same time therefore lose neither. Key paths and value names
// compare without regard to ASCII case, as in the registry; names and texts may hold any byte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp {

enum class StoreValueType { None, DWord, Binary, Text };

class StoreKey {
public:
    // Opens the key, creating it (with all keys above it, saved at once) when `create` is set; nullptr
    // when it does not exist and `create` is not set, or when the store cannot be used (the reason is
    // reported). A damaged store file is moved aside with a message, and the store starts empty.
    static std::unique_ptr<StoreKey> Open(const std::string& path, bool create);

    // Deletes a key with every value and key below it; false when it did not exist.
    static bool DeleteKey(const std::string& path);

    virtual ~StoreKey() = default;

    virtual bool HasValue(const std::string& name) const = 0;
    virtual StoreValueType TypeOf(const std::string& name) const = 0;
    // The size as the registry reports it: 4 for a DWord, the byte count of a block, a text's length
    // plus its terminator; 0 when the value is missing.
    virtual std::size_t SizeOf(const std::string& name) const = 0;
    // Each read answers nothing when the value is missing or of another type.
    virtual std::optional<std::uint32_t> ReadDWord(const std::string& name) const = 0;
    virtual std::optional<std::string> ReadBinary(const std::string& name) const = 0;
    virtual std::optional<std::string> ReadText(const std::string& name) const = 0;
    // Value names in the order they were first written.
    virtual std::vector<std::string> ValueNames() const = 0;

    virtual void WriteDWord(const std::string& name, std::uint32_t value) = 0;
    virtual void WriteBinary(const std::string& name, const std::string& bytes) = 0;
    virtual void WriteText(const std::string& name, const std::string& text) = 0;
    virtual bool DeleteValue(const std::string& name) = 0;

    // Saves what was written; false (with the reason reported) when the save failed.
    virtual bool Close() = 0;
};

// Why the store file cannot be read (no permission, a folder or a loop of links in its place), or
// nothing when it can be read or does not exist yet. A key that cannot be opened is otherwise the same
// as a missing one: whoever would take that for a first run or fall back to defaults asks this first.
std::optional<std::string> StoreReadProblem();

// The reason of the last store operation of this process that failed ("cannot create ...: Permission
// denied"), for a message that says what could not be stored; empty when none failed.
std::string LastStoreProblem();

// What the store had to tell the user since this was last asked (a damaged file moved aside, and where
// to), oldest first. Each was also written to standard error when it happened.
std::vector<std::string> TakeStoreNotices();

// Keeps a copy of the store file as it is now beside it ("registry.reg.<why>-<date>-<time>") and
// returns its path, or the path of an earlier copy with the same content; nothing when there is no
// store file or the copy could not be written (the reason is reported).
std::optional<std::string> KeepStoreCopy(const std::string& why);

} // namespace tp
