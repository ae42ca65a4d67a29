#include "app/HelpFile.h"

#include <QUrl>
#include <filesystem>

namespace tp::app {

std::optional<std::string> HelpFilePath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    const auto folder = self.parent_path();
    for (const auto& candidate :
         {folder / HelpFileName, folder.parent_path() / "share" / "tallyport" / HelpFileName})
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    return std::nullopt;
}

std::string HelpTopicUrl(const std::string& path, HelpTopic topic) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    url.setFragment(QString("topic-%1").arg(TopicNumber(topic)));
    return url.toString().toStdString();
}

} // namespace tp::app
