#pragma once

#include "common/HelpTopic.h"

#include <QWidget>
#include <string>

class QTextBrowser;

namespace tp::shell {

// The help file inside the program: it needs no browser, keeps the topic's anchor, and has Back,
// Forward and Contents (the file's index) like a help viewer.
class HelpWindow final : public QWidget {
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `path` at the anchor of `topic`; false when the file cannot be read.
    bool ShowTopic(const std::string& path, HelpTopic topic);

private:
    QTextBrowser* m_browser;
};

} // namespace tp::shell
