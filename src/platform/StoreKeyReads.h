#pragma once

#include "platform/Store.h"
#include "platform/StoreDocument.h"

namespace tp {

// The reads of a key over its values as the store holds them: one implementation for every kind of
// key (the store file's and one kept only in memory), so names, types and sizes answer alike.
class StoreKeyReads : public StoreKey {
public:
    bool HasValue(const std::string& name) const override;
    StoreValueType TypeOf(const std::string& name) const override;
    std::size_t SizeOf(const std::string& name) const override;
    std::optional<std::uint32_t> ReadDWord(const std::string& name) const override;
    std::optional<std::string> ReadBinary(const std::string& name) const override;
    std::optional<std::string> ReadText(const std::string& name) const override;
    std::vector<std::string> ValueNames() const override;

protected:
    virtual const StoreKeyData& Data() const = 0;

private:
    const StoreValue* findOfType(const std::string& name, StoreValueType type) const;
};

} // namespace tp
