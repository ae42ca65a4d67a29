#include "typing/portal/PortalKeyboardBackend.h"

#include "settings/DebugLog.h"
#include "typing/KeyKeysyms.h"
#include "typing/portal/LayoutSettingsReader.h"
#include "typing/portal/PortalRequest.h"
#include "typing/portal/PortalRestoreToken.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <xkbcommon/xkbcommon.h>

namespace tp {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

constexpr uint keyboardDevice = 1;
constexpr uint persistUntilRevoked = 2;
constexpr int requestWaitMs = 30'000;
constexpr int consentWaitMs = 300'000; // the user reads and answers a dialog
// After consent the compositor hands the keyboard focus back from the closing dialog to the user's window
// a moment later; keys sent earlier land in the dialog.
constexpr auto consentSettle = std::chrono::milliseconds(500);

// The portal's version of RemoteDesktop; 0 when the bus has none.
uint portalVersion(QDBusConnection& bus) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({remoteDesktop, QStringLiteral("version")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, requestWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

std::string refusalText(const char* step, const PortalAnswer& answer) {
    if (!answer.answered)
        return "the desktop portal failed: " + answer.error.toStdString();
    return std::string("the desktop portal refused keyboard access (") + step + ": " +
           (answer.code == 1 ? "refused by the user" : "failed") + ")";
}

// "de(nodeadkeys)", as XKB writes a layout and its variant.
std::string layoutText(const LayoutName& name) {
    return name.variant.empty() ? name.layout : name.layout + "(" + name.variant + ")";
}

const char* ruleName(const std::string& value) {
    return value.empty() ? nullptr : value.c_str();
}

std::string characterText(unsigned char ch) {
    // Latin-1 as UTF-8, for the message.
    if (ch < 0x80)
        return std::string(1, static_cast<char>(ch));
    return {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
}

} // namespace

bool PortalKeyboardBackend::Offered(QDBusConnection& bus) {
    return bus.isConnected() && portalVersion(bus) > 0;
}

std::unique_ptr<PortalKeyboardBackend> PortalKeyboardBackend::Open(QDBusConnection bus, std::string& error) {
    if (!bus.isConnected()) {
        error = "no D-Bus session bus for the desktop portal";
        return nullptr;
    }
    std::unique_ptr<PortalKeyboardBackend> backend(new PortalKeyboardBackend(bus));
    if (!backend->loadLayout(error) || !backend->start(error))
        return nullptr;
    return backend;
}

PortalKeyboardBackend::PortalKeyboardBackend(QDBusConnection bus) : m_bus(std::move(bus)) {}

PortalKeyboardBackend::~PortalKeyboardBackend() {
    EndLine();
    // At program end after the application object is gone, the portal closes the session with our
    // connection.
    if (!m_session.isEmpty() && QCoreApplication::instance()) {
        const QDBusMessage close = QDBusMessage::createMethodCall(
            portalService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
            QStringLiteral("Close"));
        m_bus.call(close, QDBus::Block, requestWaitMs);
    }
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    if (m_context)
        xkb_context_unref(m_context);
}

bool PortalKeyboardBackend::start(std::string& error) {
    const uint version = portalVersion(m_bus);
    if (version == 0) {
        error = "the desktop portal offers no remote desktop (org.freedesktop.portal.RemoteDesktop)";
        return false;
    }
    static int sessions = 0;
    const QString sessionToken = QStringLiteral("tallyport%1").arg(++sessions);
    const PortalAnswer created =
        PortalRequest::Call(m_bus, QStringLiteral("CreateSession"), {},
                            {{QStringLiteral("session_handle_token"), sessionToken}}, requestWaitMs);
    if (!created.Granted()) {
        error = refusalText("CreateSession", created);
        return false;
    }
    m_session = created.results.value(QStringLiteral("session_handle")).toString();
    const QVariant session = QVariant::fromValue(QDBusObjectPath(m_session));

    QVariantMap devices{{QStringLiteral("types"), keyboardDevice}};
    if (version >= 2) {
        devices.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
        const std::string token = ReadPortalRestoreToken();
        if (!token.empty())
            devices.insert(QStringLiteral("restore_token"), QString::fromStdString(token));
    }
    const PortalAnswer selected =
        PortalRequest::Call(m_bus, QStringLiteral("SelectDevices"), {session}, devices, requestWaitMs);
    if (!selected.Granted()) {
        error = refusalText("SelectDevices", selected);
        return false;
    }

    const PortalAnswer started =
        PortalRequest::Call(m_bus, QStringLiteral("Start"), {session, QString()}, {}, consentWaitMs);
    if (!started.Granted()) {
        error = refusalText("Start", started);
        return false;
    }
    if (!(started.results.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
        error = "the desktop portal granted no keyboard";
        return false;
    }
    const QString token = started.results.value(QStringLiteral("restore_token")).toString();
    if (version >= 2 && !token.isEmpty())
        SavePortalRestoreToken(token.toStdString());
    // mutter drops the first key of a new remote keyboard: a Shift tap spends it harmlessly.
    keysym(XK_Shift_L, true);
    keysym(XK_Shift_L, false);
    std::this_thread::sleep_for(consentSettle);
    return true;
}

bool PortalKeyboardBackend::loadLayout(std::string& error) {
    // The layout is looked for where the desktop keeps it; libxkbcommon's own look at XKB_DEFAULT_* would
    // override the desktop's choice.
    const UserLayout user = ChooseUserLayout(ReadLayoutSettings());
    for (const std::string& passedOver : user.passedOver)
        DebugWrite("Keyboard mode (portal): " + passedOver + "; the layout is looked for elsewhere");
    m_layoutDescription = layoutText(user.name) + ", from " + user.source;
    DebugWrite("Keyboard mode (portal): keyboard layout " + m_layoutDescription);
    m_context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{nullptr, ruleName(user.name.model), ruleName(user.name.layout),
                               ruleName(user.name.variant), ruleName(user.name.options)};
    if (m_context)
        m_keymap = xkb_keymap_new_from_names(m_context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!m_keymap) {
        error = "the keyboard layout " + m_layoutDescription + " cannot be read";
        return false;
    }
    // Only the first layout (group): the compositor looks keysyms up in the active one. mutter takes the
    // first key (in keycode order) that has a keysym on any level, but presses only Shift or AltGr for it:
    // where that is a fourth level (Shift+AltGr: "$" on the French "4" key), the key's first level is typed
    // instead. Such keysyms are sent as the key and level that type them with the fewest modifiers.
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(m_keymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_index_t levelThree = xkb_keymap_mod_get_index(m_keymap, "Mod5");
    std::map<unsigned long, xkb_level_index_t> firstLevel;
    std::map<unsigned long, std::pair<int, KeyLevel>> easiest; // modifiers needed, and where
    for (xkb_keycode_t keycode = xkb_keymap_min_keycode(m_keymap);
         keycode <= xkb_keymap_max_keycode(m_keymap); ++keycode) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap, keycode, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, level, &symbols) != 1)
                continue;
            m_layoutKeysyms.insert(symbols[0]);
            firstLevel.emplace(symbols[0], level);
            xkb_mod_mask_t masks[8];
            const std::size_t count =
                xkb_keymap_key_get_mods_for_level(m_keymap, keycode, 0, level, masks, 8);
            for (std::size_t i = 0; i < count; ++i) {
                const bool withShift = masks[i] & (1u << shift);
                const bool withLevelThree = levelThree != XKB_MOD_INVALID && (masks[i] & (1u << levelThree));
                if (masks[i] & ~((1u << shift) | (withLevelThree ? 1u << levelThree : 0u)))
                    continue; // Caps Lock, Num Lock and the like
                const int needed = int(withShift) + int(withLevelThree);
                const auto known = easiest.find(symbols[0]);
                if (known == easiest.end() || needed < known->second.first)
                    easiest[symbols[0]] = {needed, KeyLevel{keycode, withShift, withLevelThree}};
            }
        }
    }
    // One that no level within Shift and AltGr has would be mistyped either way: the layout lacks it.
    const bool levelThreeKey = m_layoutKeysyms.count(XK_ISO_Level3_Shift) != 0;
    for (const auto& [symbol, level] : firstLevel) {
        if (level < 3)
            continue;
        const auto place = easiest.find(symbol);
        if (place != easiest.end() && (levelThreeKey || !place->second.second.levelThree))
            m_byKeycode[symbol] = place->second.second;
        else
            m_layoutKeysyms.erase(symbol);
    }
    return true;
}

void PortalKeyboardBackend::BeginLine(const std::string& characters) {
    EndLine();
    m_pace.BeginLine();
    m_lineProblem.clear();
    std::string missing; // Latin-1
    for (const char c : characters)
        if (!LayoutHasCharacter(static_cast<unsigned char>(c)) && missing.find(c) == std::string::npos)
            missing += c;
    if (!missing.empty()) {
        m_lineRefused = true;
        std::string missingText;
        for (const char c : missing)
            missingText += characterText(static_cast<unsigned char>(c));
        report("line not typed: the keyboard layout (" + m_layoutDescription + ") has no key for \"" +
                   missingText + "\", and the desktop portal would drop it",
               "Line not typed: the keyboard layout has no key for \"" + missing + "\".");
    }
}

void PortalKeyboardBackend::EndLine() {
    for (const unsigned long pressed : std::set<unsigned long>(m_codesDown))
        keycode(static_cast<unsigned>(pressed), false);
    for (const unsigned long pressed : std::set<unsigned long>(m_down))
        keysym(pressed, false);
    m_codesDown.clear();
    m_down.clear();
    m_lineRefused = false;
}

bool PortalKeyboardBackend::LayoutHasCharacter(unsigned char ch) {
    return m_layoutKeysyms.count(ch) != 0; // Latin-1 keysyms are the character codes
}

void PortalKeyboardBackend::TypeCharacter(unsigned char ch, std::uint8_t modifiers) {
    if (m_lineRefused || !LayoutHasCharacter(ch))
        return;
    modifierKeys(modifiers, true);
    const auto place = m_byKeycode.find(ch);
    if (place == m_byKeycode.end()) {
        keysym(ch, true);
        keysym(ch, false);
    } else {
        const KeyLevel& key = place->second;
        if (key.shift && !(modifiers & ModShift))
            keysym(XK_Shift_L, true);
        if (key.levelThree)
            keysym(XK_ISO_Level3_Shift, true);
        keycode(key.keycode, true);
        keycode(key.keycode, false);
        if (key.levelThree)
            keysym(XK_ISO_Level3_Shift, false);
        if (key.shift && !(modifiers & ModShift))
            keysym(XK_Shift_L, false);
    }
    modifierKeys(modifiers, false);
    m_pace.Typed();
}

void PortalKeyboardBackend::PressKey(Key key, std::uint8_t modifiers) {
    const unsigned long symbol = KeysymOfKey(key);
    if (m_lineRefused || symbol == 0)
        return;
    modifierKeys(modifiers & ~ModifierOfKey(key), true);
    keysym(symbol, true);
    keysym(symbol, false);
    modifierKeys(modifiers & ~ModifierOfKey(key), false);
    m_pace.Typed();
}

std::string PortalKeyboardBackend::KeyLabel(Key key) {
    const unsigned long symbol = KeysymOfKey(key);
    if (symbol == 0 || !m_layoutKeysyms.count(symbol))
        return {};
    if ((symbol > 0x20 && symbol < 0x7F) || (symbol > 0xA0 && symbol <= 0xFF)) {
        const auto ch = static_cast<unsigned char>(symbol);
        const bool lower = (ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7);
        return std::string(1, static_cast<char>(lower ? ch - 0x20 : ch));
    }
    char name[64];
    return xkb_keysym_get_name(static_cast<xkb_keysym_t>(symbol), name, sizeof name) > 0 ? name : "";
}

void PortalKeyboardBackend::modifierKeys(std::uint8_t modifiers, bool down) {
    static constexpr std::pair<std::uint8_t, unsigned long> keys[] = {
        {ModCtrl, XK_Control_L}, {ModAlt, XK_Alt_L}, {ModShift, XK_Shift_L}};
    if (down) {
        for (const auto& [bit, symbol] : keys)
            if (modifiers & bit)
                keysym(symbol, true);
    } else {
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            if (modifiers & key->first)
                keysym(key->second, false);
    }
}

void PortalKeyboardBackend::keysym(unsigned long symbol, bool down) {
    if (!notify(QStringLiteral("NotifyKeyboardKeysym"), static_cast<int>(symbol), symbol, down, m_down) &&
        down)
        keysym(symbol, false); // nothing stays pressed, should the portal take the press after all
}

void PortalKeyboardBackend::keycode(unsigned code, bool down) {
    // The portal takes evdev key codes, XKB's less 8.
    if (!notify(QStringLiteral("NotifyKeyboardKeycode"), static_cast<int>(code) - 8, code, down,
                m_codesDown) &&
        down)
        keycode(code, false);
}

bool PortalKeyboardBackend::notify(const QString& method, int sent, unsigned long key, bool down,
                                   std::set<unsigned long>& pressed) {
    if (down && m_lineRefused)
        return true;
    QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, remoteDesktop, method);
    message.setArguments({QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap(), sent,
                          static_cast<uint>(down ? 1 : 0)});
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, requestWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (down && !m_lineRefused)
            report("line stopped: the desktop portal refused a key: " + reply.errorMessage().toStdString(),
                   "Line stopped half-way: the desktop portal refused a key.");
        m_lineRefused = true;
        return false;
    }
    if (down)
        pressed.insert(key);
    else
        pressed.erase(key);
    return true;
}

void PortalKeyboardBackend::report(const std::string& text, const std::string& problem) {
    m_lineProblem = problem;
    std::fprintf(stderr, "tallyport: %s\n", text.c_str());
    DebugWrite("Keyboard mode (portal): " + text);
}

} // namespace tp
