#pragma once

namespace tp::cli {

// Loads the stored settings a scanner transaction depends on (scanner model, delete after download,
// the R-4020 automatic download) into Options and the link flags. Missing values keep their defaults.
void LoadStoredLinkSettings();

} // namespace tp::cli
