#pragma once

#include "settings/KeyValue.h"

#include <memory>

namespace tp {

// A settings key that lives only in memory: the stand-in for the store when a run works on settings
// that must not be saved (an options file laid over the stored settings for one command). Every
// handle opened on the same values sees the others' writes; Close saves nothing.
class MemoryStoreKey final : public StoreKey {
public:
    explicit MemoryStoreKey(std::shared_ptr<KeyValueList> values);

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
    bool Close() override { return true; }

private:
    const KeyValue* Find(const std::string& name) const;
    KeyValue& Slot(const std::string& name);

    std::shared_ptr<KeyValueList> m_values;
};

} // namespace tp
