#include "CliArgs.h"

#include <QCommandLineParser>
#include <QStringList>

namespace tp::cli {
namespace {

// Arguments cross into Qt byte for byte: each byte one character, so no locale decoding can change a
// file name or a text before the command reads it in its own way.
QString qtText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string bytesOf(const QString& text) {
    return text.toLatin1().toStdString();
}

QStringList optionNames(const std::string& longName) {
    QStringList names{qtText(longName.substr(2))};
    if (const char letter = ShortOptionOf(longName))
        names.prepend(QString(QChar::fromLatin1(letter)));
    return names;
}

std::string dashed(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + bytesOf(name);
}

// Qt's own text, written as the program's other messages are: lower case first, no full stop.
std::string plainError(const QString& text) {
    std::string message = bytesOf(text);
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    return message;
}

} // namespace

char ShortOptionOf(const std::string& longName) {
    if (longName == "--port")
        return 'p';
    if (longName == "--out")
        return 'o';
    if (longName == "--quiet")
        return 'q';
    return 0;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& word : args) {
        if (word == "--")
            return false;
        if (word == "--help" || word == "-h")
            return true;
    }
    return false;
}

CliArgs::CliArgs(const std::vector<std::string>& args, const std::set<std::string>& optionsWithValue,
                 const std::set<std::string>& switches) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const std::string& name : optionsWithValue)
        parser.addOption(QCommandLineOption(optionNames(name), {}, "VALUE"));
    for (const std::string& name : switches)
        parser.addOption(QCommandLineOption(optionNames(name)));

    QStringList words{"tallyport-cli"}; // the parser skips the program's name
    for (const std::string& word : args)
        words << qtText(word);
    if (!parser.parse(words)) {
        const QStringList unknown = parser.unknownOptionNames();
        m_error = unknown.isEmpty() ? plainError(parser.errorText())
                                    : "unknown option '" + dashed(unknown.front()) + "'";
        return;
    }
    for (const std::string& name : optionsWithValue) {
        const QString key = qtText(name.substr(2));
        if (!parser.isSet(key))
            continue;
        m_present.insert(name);
        m_values[name] = bytesOf(parser.values(key).back());
    }
    for (const std::string& name : switches)
        if (parser.isSet(qtText(name.substr(2))))
            m_present.insert(name);
    for (const QString& word : parser.positionalArguments())
        m_positional.push_back(bytesOf(word));
}

std::optional<std::string> CliArgs::Value(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

} // namespace tp::cli
