#pragma once

#include "platform/StoreDocument.h"

#include <string>
#include <variant>

namespace tp {

// The text form of the store: a registry script with a "REGEDIT4" header, one "[HKEY_CURRENT_USER\...]"
// line per key and one line per value ("name"=dword:0000000A, "name"=hex:01,02, "name"="text"), closed
// by a trailer line so that a file cut short is told from a complete one.
//
// Names and texts are quoted with \\, \" and \xHH for every byte outside printable ASCII, key paths
// with %HH, so any byte string comes back unchanged.
namespace RegistryScript {

inline constexpr const char* Header = "REGEDIT4";
inline constexpr const char* Root = "HKEY_CURRENT_USER";
inline constexpr const char* Trailer = "; end of store";

std::string Format(const StoreDocument& document);

// The document, or the reason the text is not a complete store ("line 7: ...").
std::variant<StoreDocument, std::string> Parse(const std::string& text);

std::string QuoteText(const std::string& bytes);
std::string EscapePath(const std::string& path);

} // namespace RegistryScript
} // namespace tp
