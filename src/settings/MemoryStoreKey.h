#pragma once

#include "platform/StoreDocument.h"
#include "platform/StoreKeyReads.h"
#include "settings/KeyValue.h"

#include <memory>

namespace tp {

// A settings key that lives only in memory: the stand-in for the store when a run works on settings
// that must not be saved (an options file laid over the stored settings for one command). Its values
// are the store's own key type, so names compare and sizes answer exactly as in the store file. Every
// handle opened on the same values sees the others' writes; Close saves nothing.
class MemoryStoreKey final : public StoreKeyReads {
public:
    explicit MemoryStoreKey(std::shared_ptr<StoreKeyData> values);

    void WriteDWord(const std::string& name, std::uint32_t value) override;
    void WriteBinary(const std::string& name, const std::string& bytes) override;
    void WriteText(const std::string& name, const std::string& text) override;
    bool DeleteValue(const std::string& name) override;
    bool Close() override { return true; }

protected:
    const StoreKeyData& Data() const override { return *m_values; }

private:
    std::shared_ptr<StoreKeyData> m_values;
};

// Values in memory holding `values` in their order.
std::shared_ptr<StoreKeyData> MemoryValues(const KeyValueList& values = {});

} // namespace tp
