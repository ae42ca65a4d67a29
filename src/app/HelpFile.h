#pragma once

#include "common/HelpTopic.h"

#include <optional>
#include <string>

namespace tp::app {

inline constexpr const char* HelpFileName = "tallyport-help.html";

// The help file, found from the program's own place: beside it (the build tree), or in the data folder of
// an installed program (<prefix>/share/tallyport/). Nothing when neither holds it.
std::optional<std::string> HelpFilePath();

// The address of one topic of the help file: "file:///.../tallyport-help.html#topic-300".
std::string HelpTopicUrl(const std::string& path, HelpTopic topic);

} // namespace tp::app
