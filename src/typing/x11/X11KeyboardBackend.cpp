#include "typing/x11/X11KeyboardBackend.h"

#include "typing/x11/X11KeyLayout.h"
#include "typing/x11/X11SpareKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <thread>

namespace tp {
namespace {

constexpr unsigned modifierOrderDown[] = {X11Control, X11Shift, X11Alt, X11Level3};
constexpr unsigned modifierOrderUp[] = {X11Alt, X11Level3, X11Shift, X11Control};

// The X modifiers of the typing's Shift, Ctrl and Alt.
unsigned x11Modifiers(std::uint8_t modifiers) {
    return ((modifiers & ModShift) ? X11Shift : 0u) | ((modifiers & ModCtrl) ? X11Control : 0u) |
           ((modifiers & ModAlt) ? X11Alt : 0u);
}

// The text inside the program is Latin-1; X names Latin-1 characters by their code.
KeySym keysymOfLatin1(unsigned char code) {
    switch (code) {
    case 8:
        return XK_BackSpace;
    case 9:
        return XK_Tab;
    case 10:
    case 13:
        return XK_Return;
    case 27:
        return XK_Escape;
    case 127:
        return XK_Delete;
    default:
        break;
    }
    if ((code >= 0x20 && code < 0x7F) || code >= 0xA0)
        return code;
    return 0x1000000 | code; // control characters by their Unicode code point
}

constexpr unsigned allModifiers = 0xFF;

// The Latin-1 characters beyond ASCII, letters before signs and small letters before capitals: the order
// in which text is likely to need them.
constexpr auto latin1ByLikelihood = [] {
    std::array<unsigned char, 96> order{};
    std::size_t next = 0;
    for (unsigned ch = 0xDF; ch <= 0xFF; ++ch)
        if (ch != 0xF7)
            order[next++] = static_cast<unsigned char>(ch);
    for (unsigned ch = 0xC0; ch <= 0xDE; ++ch)
        if (ch != 0xD7)
            order[next++] = static_cast<unsigned char>(ch);
    for (unsigned ch = 0xA1; ch <= 0xBF; ++ch)
        order[next++] = static_cast<unsigned char>(ch);
    order[next++] = 0xD7;
    order[next++] = 0xF7;
    order[next++] = 0xA0;
    return order;
}();

// Keypad keys that type their digit (or decimal point) only with Num Lock on.
bool needsNumLock(Key key) {
    return (key >= KeypadKey(0) && key <= KeypadKey(9)) || key == Key::KeypadDecimal;
}

unsigned char upperLatin1(unsigned char ch) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7))
        return static_cast<unsigned char>(ch - 0x20);
    return ch;
}

// Xlib ends the process on a protocol error unless told otherwise; a refused key map change must
// not take keyboard mode down with it.
int reportXError(Display* display, XErrorEvent* error) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "tallyport: X error on request %d.%d: %s\n", error->request_code, error->minor_code,
                 text);
    return 0;
}

} // namespace

std::unique_ptr<X11KeyboardBackend> X11KeyboardBackend::Open(const char* displayName, std::string& error) {
    XSetErrorHandler(reportXError);
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        const char* name = displayName ? displayName : XDisplayName(nullptr);
        error = "cannot open the X display '" + std::string(name ? name : "") + "'";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0, opcode = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        error = "the X server has no XTEST extension";
        XCloseDisplay(display);
        return nullptr;
    }
    int xkbEventBase = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEventBase, &errorBase, &major, &minor)) {
        error = "the X server has no XKEYBOARD extension";
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<X11KeyboardBackend> backend(new X11KeyboardBackend(display, xkbEventBase));
    if (!backend->m_layout) {
        error = "the keyboard map of the X server cannot be read";
        return nullptr;
    }
    return backend;
}

X11KeyboardBackend::X11KeyboardBackend(Display* display, int xkbEventBase)
    : m_display(display), m_xkbEventBase(xkbEventBase), m_spares(std::make_unique<X11SpareKeys>(display)) {
    XkbSelectEvents(m_display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) == Success)
        m_group = state.group;
    auto layout = std::make_unique<X11KeyLayout>();
    if (layout->Load(m_display, m_spares->Keycodes()))
        m_layout = std::move(layout);
}

X11KeyboardBackend::~X11KeyboardBackend() {
    if (m_layout) {
        EndLine();
        holdModifiers(0);
        XSync(m_display, False);
    }
    m_layout.reset();
    m_spares.reset();
    XCloseDisplay(m_display);
}

void X11KeyboardBackend::Sync() {
    XSync(m_display, False);
}

void X11KeyboardBackend::serveEvents() {
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_xkbEventBase) {
            const auto* xkbEvent = reinterpret_cast<const XkbEvent*>(&event);
            if (xkbEvent->any.xkb_type == XkbStateNotify)
                m_group = xkbEvent->state.group;
            else if (xkbEvent->any.xkb_type == XkbNewKeyboardNotify)
                m_layoutStale = true;
            else if (xkbEvent->any.xkb_type == XkbMapNotify && !isOwnMapChange(&xkbEvent->map))
                m_layoutStale = true;
        } else if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            if (event.xmapping.request != MappingKeyboard ||
                !m_spares->OwnsRange(event.xmapping.first_keycode, event.xmapping.count))
                m_layoutStale = true;
        }
    }
    if (m_layoutStale)
        reloadLayout();
}

bool X11KeyboardBackend::isOwnMapChange(const void* xkbMapNotify) const {
    // Our own remaps of spare keys need no new reading of the whole map.
    const auto& map = *static_cast<const XkbMapNotifyEvent*>(xkbMapNotify);
    return !(map.changed & XkbKeyTypesMask) && m_spares->OwnsRange(map.first_key_sym, map.num_key_syms) &&
           m_spares->OwnsRange(map.first_key_act, map.num_key_acts) &&
           m_spares->OwnsRange(map.first_key_behavior, map.num_key_behaviors) &&
           m_spares->OwnsRange(map.first_key_explicit, map.num_key_explicit) &&
           m_spares->OwnsRange(map.first_modmap_key, map.num_modmap_keys) &&
           m_spares->OwnsRange(map.first_vmodmap_key, map.num_vmodmap_keys);
}

void X11KeyboardBackend::reloadLayout() {
    m_layoutStale = false;
    m_layout->Load(m_display, m_spares->Keycodes());
    // A new keyboard map from elsewhere may have taken our spare keys: forget those.
    if (m_spares->ForgetReplaced(*m_layout))
        m_layout->Load(m_display, m_spares->Keycodes());
}

bool X11KeyboardBackend::LayoutHasCharacter(unsigned char ch) {
    serveEvents();
    return m_layout->Find(keysymOfLatin1(ch), m_group).has_value();
}

void X11KeyboardBackend::TypeCharacter(unsigned char ch, std::uint8_t modifiers) {
    serveEvents();
    const KeySym keysym = keysymOfLatin1(ch);
    if (const auto stroke = m_layout->Find(keysym, m_group)) {
        holdModifiers(stroke->modifiers | x11Modifiers(modifiers));
        fakeKey(stroke->keycode, true);
        fakeKey(stroke->keycode, false);
    } else if (const auto slot = m_spares->SlotFor(keysym, *m_layout)) {
        holdModifiers(((slot->level & 1) ? X11Shift : 0) | ((slot->level & 2) ? X11Level3 : 0));
        fakeKey(slot->keycode, true);
        fakeKey(slot->keycode, false);
    }
    holdModifiers(0);
}

void X11KeyboardBackend::PressKey(Key key, std::uint8_t modifiers) {
    serveEvents();
    if (const unsigned modifier = x11Modifiers(ModifierOfKey(key))) {
        // A modifier key alone: the application sees its tap.
        holdModifiers(x11Modifiers(modifiers) | modifier);
    } else if (pressNamedKey(key, modifiers)) {
        fakeKey(m_layout->KeycodeOfKey(key, m_group), false);
    }
    holdModifiers(0);
}

void X11KeyboardBackend::HoldKey(Key key, std::uint8_t modifiers) {
    serveEvents();
    pressNamedKey(key, modifiers);
}

bool X11KeyboardBackend::pressNamedKey(Key key, std::uint8_t modifiers) {
    const KeyCode keycode = m_layout->KeycodeOfKey(key, m_group);
    if (!keycode)
        return false;
    if (m_layout->IsKeypadKey(keycode, m_group))
        setNumLock(needsNumLock(key));
    holdModifiers(modifiersForKey(keycode, x11Modifiers(modifiers)));
    fakeKey(keycode, true);
    return true;
}

void X11KeyboardBackend::fakeKey(std::uint8_t keycode, bool down) {
    m_keysDown[keycode] = down;
    sendKeyEvent(keycode, down);
    XFlush(m_display);
}

void X11KeyboardBackend::sendKeyEvent(std::uint8_t keycode, bool down) {
    XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
    m_spares->NoteKeyEvent();
}

unsigned X11KeyboardBackend::modifiersForKey(std::uint8_t keycode, unsigned held) const {
    const bool ctrlAlt = (held & (X11Control | X11Alt)) == (X11Control | X11Alt);
    if (ctrlAlt && m_layout->ModifierKeycode(X11Level3) &&
        m_layout->HasLevel3Symbol(keycode, m_group, (held & X11Shift) != 0))
        return X11Level3 | (held & X11Shift);
    return held;
}

void X11KeyboardBackend::holdModifiers(unsigned wanted) {
    for (const unsigned modifier : modifierOrderUp)
        if ((m_pressed & modifier) && !(wanted & modifier)) {
            if (const KeyCode keycode = m_layout->ModifierKeycode(modifier))
                sendKeyEvent(keycode, false);
            m_pressed &= ~modifier;
        }
    for (const unsigned modifier : modifierOrderDown)
        if (!(m_pressed & modifier) && (wanted & modifier)) {
            if (const KeyCode keycode = m_layout->ModifierKeycode(modifier))
                sendKeyEvent(keycode, true);
            m_pressed |= modifier;
        }
}

void X11KeyboardBackend::BeginLine(const std::string& characters) {
    serveEvents();
    EndLine(); // a line begun twice still ends once
    m_typing = true;
    std::vector<KeySym> missing;
    for (const char ch : characters) {
        const KeySym keysym = keysymOfLatin1(static_cast<unsigned char>(ch));
        if (!m_layout->Find(keysym, m_group))
            missing.push_back(keysym);
    }
    std::vector<KeySym> lacking;
    for (const unsigned char ch : latin1ByLikelihood)
        if (!m_layout->Find(ch, m_group))
            lacking.push_back(ch);
    m_spares->Prepare(missing, lacking, *m_layout);
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
        return;
    // Only a modifier held elsewhere sets base modifiers now: ours are all up between lines.
    if (state.base_mods & ~(LockMask | m_layout->NumLockMask()))
        setHeldModifiersAside();
    // Caps Lock, and any other locked modifier (a sticky Ctrl, a level-three lock), would change what
    // the keys type; Num Lock is set again key by key as the keypad needs it.
    m_userLocks = state.locked_mods;
    m_locksNow = 0;
    if (m_userLocks)
        XkbLockModifiers(m_display, XkbUseCoreKbd, allModifiers, 0);
    m_userLatches = state.latched_mods;
    if (m_userLatches)
        XkbLatchModifiers(m_display, XkbUseCoreKbd, m_userLatches, 0);
}

void X11KeyboardBackend::EndLine() {
    if (!m_typing)
        return;
    m_typing = false;
    // A line that stopped half-way may have left keys down, and keyboard mode's own modifiers held.
    for (unsigned keycode = 0; keycode < m_keysDown.size(); ++keycode)
        if (m_keysDown[keycode])
            fakeKey(static_cast<std::uint8_t>(keycode), false);
    holdModifiers(0);
    if (m_locksNow != m_userLocks)
        XkbLockModifiers(m_display, XkbUseCoreKbd, allModifiers, m_userLocks);
    if (m_userLatches)
        XkbLatchModifiers(m_display, XkbUseCoreKbd, m_userLatches, m_userLatches);
    for (const std::uint8_t keycode : m_releasedUserKeys)
        sendKeyEvent(keycode, true);
    m_releasedUserKeys.clear();
    m_userLocks = m_locksNow = m_userLatches = 0;
    XFlush(m_display);
}

std::vector<std::uint8_t> X11KeyboardBackend::heldModifierKeys() {
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    const unsigned ignored = LockMask | m_layout->NumLockMask();
    std::vector<std::uint8_t> held;
    for (unsigned keycode = 8; keycode < 256; ++keycode)
        if ((keys[keycode / 8] & (1 << (keycode % 8))) &&
            (m_layout->ModifiersOfKey(static_cast<KeyCode>(keycode)) & ~ignored))
            held.push_back(static_cast<std::uint8_t>(keycode));
    return held;
}

void X11KeyboardBackend::setHeldModifiersAside() {
    // A user who pressed Ctrl just before the scan arrived usually lets go within moments.
    const auto deadline = std::chrono::steady_clock::now() + m_heldModifierWait;
    auto held = heldModifierKeys();
    while (!held.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        held = heldModifierKeys();
    }
    if (held.empty())
        return;
    for (const std::uint8_t keycode : held)
        sendKeyEvent(keycode, false);
    XSync(m_display, False);
    // The server drops our release of a key that another device (a real keyboard) holds: press again
    // only what our release really let go, or the key would stay down after the user lets go of it.
    const auto stillHeld = heldModifierKeys();
    for (const std::uint8_t keycode : held)
        if (std::find(stillHeld.begin(), stillHeld.end(), keycode) == stillHeld.end())
            m_releasedUserKeys.push_back(keycode);
    if (!stillHeld.empty() && !m_warnedUnreleasable) {
        m_warnedUnreleasable = true;
        std::fprintf(stderr, "tallyport: a modifier key held on the keyboard cannot be released for typing; "
                             "keys typed meanwhile combine with it\n");
    }
}

void X11KeyboardBackend::setNumLock(bool on) {
    const unsigned mask = m_layout->NumLockMask();
    if (!m_typing || mask == 0 || ((m_locksNow & mask) != 0) == on)
        return;
    m_locksNow ^= mask;
    XkbLockModifiers(m_display, XkbUseCoreKbd, mask, m_locksNow & mask);
}

std::string X11KeyboardBackend::KeyLabel(Key key) {
    serveEvents();
    const KeySym keysym = m_layout->KeysymAt(m_layout->KeycodeOfKey(key, m_group), m_group, 0);
    if (keysym == NoSymbol)
        return {};
    if ((keysym > 0x20 && keysym < 0x7F) || (keysym > 0xA0 && keysym <= 0xFF))
        return std::string(1, static_cast<char>(upperLatin1(static_cast<unsigned char>(keysym))));
    const char* name = XKeysymToString(keysym);
    return name ? name : "";
}

} // namespace tp
