#pragma once

#include "platform/Store.h"
#include "platform/StoreDocument.h"
#include "platform/StoreFile.h"

namespace tp {

// A key of the store file. Reads answer from the key as loaded at open plus this handle's own
// writes; the writes are kept as a list of changes and replayed under the lock on Close(), on the
// file as it is then, so another writer's values in between survive.
class StoreFileKey final : public StoreKey {
public:
    StoreFileKey(StoreFile file, StoreKeyData snapshot);
    ~StoreFileKey() override;

    bool HasValue(const std::string& name) const override;
    StoreValueType TypeOf(const std::string& name) const override;
    std::size_t SizeOf(const std::string& name) const override;
    std::optional<std::uint32_t> ReadDWord(const std::string& name) const override;
    std::optional<std::string> ReadBinary(const std::string& name) const override;
    std::optional<std::string> ReadText(const std::string& name) const override;
    std::vector<std::string> ValueNames() const override;

    void WriteDWord(const std::string& name, std::uint32_t value) override;
    void WriteBinary(const std::string& name, const std::string& bytes) override;
    void WriteText(const std::string& name, const std::string& text) override;
    bool DeleteValue(const std::string& name) override;

    bool Close() override;

private:
    struct Change {
        bool erase = false;
        StoreValue value; // only its name when erasing
    };

    void write(StoreValue value);
    const StoreValue* findOfType(const std::string& name, StoreValueType type) const;

    StoreFile m_file;
    StoreKeyData m_key;
    std::vector<Change> m_changes;
    bool m_closed = false;
};

} // namespace tp
