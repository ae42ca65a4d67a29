#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The help is opened in a browser at "#topic-N". A topic without its anchor silently lands at the top of the
// file, and a duplicated one lands at whichever comes first, so both are checked here rather than by eye.
namespace {

// Every topic number the window asks for: F1 on a control or page, Help > Contents and Index, the Help
// buttons of the two port messages.
const std::vector<int> kWindowTopics = {1,   3,   4,   101, 102, 103, 104, 105, 106, 111, 112, 200,
                                        201, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310,
                                        311, 312, 313, 314, 315, 317, 318, 403, 404, 405};

const char* const kHelpFile = TALLYPORT_SOURCE_DIR "/data/help/tallyport-help.html";

struct HelpFile {
    std::string parseError; // with its line; empty when the file is well-formed
    std::map<std::string, int> idCount;
    std::vector<std::string> links; // every href, as written
    // Elements or attributes that would load something from outside the file.
    std::vector<std::string> externalReferences;
};

HelpFile readHelpFile(const char* path) {
    HelpFile help;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        help.parseError = std::string(path) + ": cannot be read";
        return help;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name().toString().toStdString();
        if (name == "script" || name == "img" || name == "link" || name == "iframe" || name == "object")
            help.externalReferences.push_back("<" + name + ">");
        for (const auto& attribute : xml.attributes()) {
            const auto attributeName = attribute.name().toString().toStdString();
            const auto value = attribute.value().toString().toStdString();
            if (attributeName == "id")
                ++help.idCount[value];
            else if (attributeName == "href")
                help.links.push_back(value);
            else if (attributeName == "src")
                help.externalReferences.push_back("src=" + value);
        }
    }
    if (xml.hasError())
        help.parseError = "line " + std::to_string(xml.lineNumber()) + ": " + xml.errorString().toStdString();
    return help;
}

TEST(HelpFile, EveryTopicTheWindowOpensHasExactlyOneAnchor) {
    const HelpFile help = readHelpFile(kHelpFile);
    ASSERT_EQ(help.parseError, "");

    std::set<std::string> expected;
    for (int topic : kWindowTopics) {
        const std::string id = "topic-" + std::to_string(topic);
        expected.insert(id);
        const auto found = help.idCount.find(id);
        EXPECT_EQ(found == help.idCount.end() ? 0 : found->second, 1) << id;
    }
    // A topic anchor the window never asks for is most likely a mistyped number of one it does.
    for (const auto& [id, count] : help.idCount) {
        const bool isTopic = id.rfind("topic-", 0) == 0;
        EXPECT_TRUE(!isTopic || expected.count(id)) << id << " is no topic of the window";
    }
}

TEST(HelpFile, IsSelfContainedAndEveryLinkLandsOnOneSection) {
    const HelpFile help = readHelpFile(kHelpFile);
    ASSERT_EQ(help.parseError, "");

    EXPECT_EQ(help.externalReferences, std::vector<std::string>{});
    for (const auto& [id, count] : help.idCount)
        EXPECT_EQ(count, 1) << "id \"" << id << "\" is not unique";
    for (const auto& link : help.links) {
        if (link.empty() || link[0] != '#') {
            ADD_FAILURE() << "\"" << link << "\" leaves the help file";
            continue;
        }
        EXPECT_TRUE(help.idCount.count(link.substr(1))) << link << " has no target";
    }
}

} // namespace
