#pragma once

#include "platform/StoreDocument.h"
#include "platform/StoreFile.h"
#include "platform/StoreKeyReads.h"

namespace tp {

// A key of the store file. Reads answer from the key as loaded at open plus this handle's own
// writes; the writes are kept as a list of changes and replayed under the lock on Close(), on the
// file as it is then, so another writer's values in between survive.
class StoreFileKey final : public StoreKeyReads {
public:
    StoreFileKey(StoreFile file, StoreKeyData snapshot);
    ~StoreFileKey() override;

    void WriteDWord(const std::string& name, std::uint32_t value) override;
    void WriteBinary(const std::string& name, const std::string& bytes) override;
    void WriteText(const std::string& name, const std::string& text) override;
    bool DeleteValue(const std::string& name) override;

    bool Close() override;

protected:
    const StoreKeyData& Data() const override { return m_key; }

private:
    struct Change {
        bool erase = false;
        StoreValue value; // only its name when erasing
    };

    void write(StoreValue value);

    StoreFile m_file;
    StoreKeyData m_key;
    std::vector<Change> m_changes;
    bool m_closed = false;
};

} // namespace tp
