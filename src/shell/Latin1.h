#pragma once

#include <QString>
#include <string>

namespace tp::shell {

// Text inside the program is 8-bit, as the scanner and the files carry it; it becomes Unicode only at the
// screen, as Latin-1. A character the user types beyond Latin-1 becomes '?', as an 8-bit field holds it.
inline QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace tp::shell
