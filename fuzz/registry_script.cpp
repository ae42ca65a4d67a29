// A store file from anywhere must never crash the reader, and whatever it accepts must be written back
// in a form that reads as the very same document, with the same text again on the next write.
#include "platform/RegistryScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameValue(const tp::StoreValue& a, const tp::StoreValue& b) {
    return a.name == b.name && a.type == b.type && a.dword == b.dword && a.bytes == b.bytes;
}

bool SameDocument(const tp::StoreDocument& a, const tp::StoreDocument& b) {
    const auto& keysA = a.Keys();
    const auto& keysB = b.Keys();
    if (keysA.size() != keysB.size())
        return false;
    for (std::size_t k = 0; k < keysA.size(); ++k) {
        const auto& valuesA = keysA[k].Values();
        const auto& valuesB = keysB[k].Values();
        if (keysA[k].Path() != keysB[k].Path() || valuesA.size() != valuesB.size())
            return false;
        for (std::size_t v = 0; v < valuesA.size(); ++v)
            if (!SameValue(valuesA[v], valuesB[v]) || keysA[k].Find(valuesA[v].name) != &valuesA[v])
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = tp::RegistryScript::Parse(text);
    const auto* document = std::get_if<tp::StoreDocument>(&parsed);
    if (document == nullptr)
        return 0;
    const std::string written = tp::RegistryScript::Format(*document);
    const auto again = tp::RegistryScript::Parse(written);
    const auto* reread = std::get_if<tp::StoreDocument>(&again);
    if (reread == nullptr || !SameDocument(*document, *reread))
        std::abort();
    if (tp::RegistryScript::Format(*reread) != written)
        std::abort();
    return 0;
}
