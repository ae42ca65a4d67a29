#pragma once

namespace tp {

// The product name and version as the program shows, logs and stores them.
inline constexpr const char* ProductVersion = "Tallyport V1.341";
inline constexpr const char* VersionText = "V1.341";

} // namespace tp
