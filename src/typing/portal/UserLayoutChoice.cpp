#include "typing/portal/UserLayoutChoice.h"

#include "typing/portal/GVariantListParser.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace tp {
namespace {

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string firstOfList(const std::string& list) {
    return trimmed(std::string_view(list).substr(0, list.find(',')));
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<LayoutName> gnomeLayout(const LayoutSettings& settings, std::string& whyNot) {
    if (!settings.gnomeSources) {
        whyNot = "the GNOME input sources cannot be read" +
                 (settings.gnomeError.empty() ? std::string() : " (" + settings.gnomeError + ")");
        return std::nullopt;
    }
    const auto sources = GVariantListParser(*settings.gnomeSources).Pairs();
    if (!sources) {
        whyNot = "the GNOME input sources are garbled: " + *settings.gnomeSources;
        return std::nullopt;
    }
    // GNOME keeps the sources the user switched to most recently first; ones no longer configured do not
    // count.
    std::optional<InputSource> current;
    if (settings.gnomeMruSources)
        if (const auto recent = GVariantListParser(*settings.gnomeMruSources).Pairs())
            for (const InputSource& source : *recent)
                if (std::find(sources->begin(), sources->end(), source) != sources->end()) {
                    current = source;
                    break;
                }
    if (!current && !sources->empty())
        current = sources->front();
    if (!current) {
        whyNot = "GNOME has no input source set";
        return std::nullopt;
    }
    if (current->type != "xkb") {
        whyNot = "the current GNOME input source is not a keyboard layout (" + current->type + " " +
                 current->id + ")";
        return std::nullopt;
    }
    const std::size_t plus = current->id.find('+');
    LayoutName name{
        current->id.substr(0, plus), plus == std::string::npos ? "" : current->id.substr(plus + 1), {}, {}};
    if (name.layout.empty()) {
        whyNot = "the current GNOME input source names no layout (" + current->id + ")";
        return std::nullopt;
    }
    // GNOME applies its XKB options to every input source.
    if (settings.gnomeXkbOptions)
        if (const auto options = GVariantListParser(*settings.gnomeXkbOptions).Strings())
            for (const std::string& option : *options)
                name.options += (name.options.empty() ? "" : ",") + option;
    return name;
}

// Lines of "key=value" in a section of an INI-style file ("" for the lines before any section).
std::optional<std::string> iniValue(const std::string& text, std::string_view section, std::string_view key) {
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equal = line.find('=');
        if (current == section && equal != std::string::npos && trimmed(line.substr(0, equal)) == key)
            return trimmed(std::string_view(line).substr(equal + 1));
    }
    return std::nullopt;
}

std::optional<LayoutName> kdeLayout(const LayoutSettings& settings, std::string& whyNot) {
    if (!settings.kxkbrc) {
        whyNot = "KDE's keyboard settings (kxkbrc) cannot be read";
        return std::nullopt;
    }
    const std::string& text = *settings.kxkbrc;
    // Without Use=true KDE leaves the layout to the system.
    if (lowercase(iniValue(text, "Layout", "Use").value_or("")) != "true") {
        whyNot = "KDE does not set the layouts (kxkbrc has no Use=true)";
        return std::nullopt;
    }
    LayoutName name{firstOfList(iniValue(text, "Layout", "LayoutList").value_or("")),
                    firstOfList(iniValue(text, "Layout", "VariantList").value_or("")),
                    iniValue(text, "Layout", "Model").value_or(""),
                    iniValue(text, "Layout", "Options").value_or("")};
    if (name.layout.empty()) {
        whyNot = "KDE's keyboard settings (kxkbrc) list no layout";
        return std::nullopt;
    }
    return name;
}

std::optional<LayoutName> environmentLayout(const LayoutSettings& settings, std::string&) {
    if (!settings.environmentLayout || settings.environmentLayout->empty())
        return std::nullopt;
    return LayoutName{*settings.environmentLayout, settings.environmentVariant.value_or(""),
                      settings.environmentModel.value_or(""), settings.environmentOptions.value_or("")};
}

std::optional<LayoutName> consoleLayout(const LayoutSettings& settings, std::string&) {
    if (!settings.consoleKeyboard)
        return std::nullopt;
    const auto value = [&text = *settings.consoleKeyboard](std::string_view key) {
        std::string found = iniValue(text, "", key).value_or("");
        if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') &&
            found.back() == found.front())
            found = found.substr(1, found.size() - 2);
        return found;
    };
    LayoutName name{value("XKBLAYOUT"), value("XKBVARIANT"), value("XKBMODEL"), value("XKBOPTIONS")};
    if (name.layout.empty())
        return std::nullopt;
    return name;
}

} // namespace

UserLayout ChooseUserLayout(const LayoutSettings& settings) {
    // A desktop's own settings count only while that desktop runs. Unset system settings need no word.
    struct Source {
        const char* desktop;
        std::optional<LayoutName> (*find)(const LayoutSettings&, std::string& whyNot);
        const char* name;
    };
    static constexpr Source sources[] = {
        {"GNOME", gnomeLayout, "the GNOME input source"},
        {"KDE", kdeLayout, "KDE's keyboard settings (kxkbrc)"},
        {nullptr, environmentLayout, "XKB_DEFAULT_LAYOUT"},
        {nullptr, consoleLayout, "the console's layout (/etc/default/keyboard)"},
    };
    UserLayout chosen;
    for (const Source& source : sources) {
        if (source.desktop && settings.currentDesktop.find(source.desktop) == std::string::npos)
            continue;
        std::string whyNot;
        if (auto name = source.find(settings, whyNot)) {
            chosen.name = std::move(*name);
            chosen.source = source.name;
            return chosen;
        }
        if (!whyNot.empty())
            chosen.passedOver.push_back(whyNot);
    }
    chosen.name = {"us", {}, {}, {}};
    chosen.source = "the default";
    return chosen;
}

} // namespace tp
