#include "CommandLineText.h"

#include "CliCommand.h"
#include "common/Latin1Text.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace tp::cli {
namespace {

// The character set of the user's locale ($LC_ALL, $LC_CTYPE, $LANG), whatever the process set.
std::string localeCodeset() {
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return "UTF-8";
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

bool isOneOf(const std::string& codeset, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (strcasecmp(codeset.c_str(), name) == 0)
            return true;
    return false;
}

// `text` in `codeset` as UTF-8; nullopt when it is not text of that set.
std::optional<std::string> utf8From(const std::string& text, const std::string& codeset) {
    const iconv_t converter = iconv_open("UTF-8", codeset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text; // an unknown set: take the bytes as UTF-8 and let the decoding judge them
    std::string utf8(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1))
        return std::nullopt;
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

} // namespace

std::optional<std::string> CommandLineText(const std::string& argument, const std::string& what) {
    const std::string codeset = localeCodeset();
    if (isOneOf(codeset, {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "LATIN1"}))
        return argument;
    std::optional<std::string> utf8 = argument;
    if (!isOneOf(codeset, {"UTF-8", "UTF8", "ANSI_X3.4-1968", "ASCII", "US-ASCII"}))
        utf8 = utf8From(argument, codeset);
    if (!utf8) {
        UsageError(what + " is not text of the locale's character set " + codeset);
        return std::nullopt;
    }
    std::string error;
    auto latin1 = Latin1FromUtf8(*utf8, error);
    if (!latin1)
        UsageError(what + ": " + error);
    return latin1;
}

} // namespace tp::cli
