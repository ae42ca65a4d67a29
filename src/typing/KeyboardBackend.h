#pragma once

#include "typing/Key.h"

#include <cstdint>
#include <string>

namespace tp {

// What the typing asks of a keyboard: type this character, press this key with these modifiers, within
// a line. Each back end does it with its platform's means (X11 XTEST, the recording for tests and the
// print mode, ...), finding keys and levels in the user's layout itself.
class KeyboardBackend {
public:
    virtual ~KeyboardBackend() = default;

    // The name shown to the user and in the log ("x11", "print", ...).
    virtual std::string Name() const = 0;

    // Bracket the keys of one line; `characters` are the printable characters (Latin-1) the line holds,
    // so the back end can make every one of them typable before the first key. Between the two calls the
    // user's lock and modifier state is kept out of the typed keys; EndLine gives it back and lets go of
    // every key the line pressed, also when the line stopped half-way. Use TypedLine rather than calling
    // them.
    virtual void BeginLine(const std::string& characters) = 0;
    virtual void EndLine() = 0;

    // True when a key of the user's layout types the character (Latin-1), so modifiers can be added to it.
    virtual bool LayoutHasCharacter(unsigned char ch) = 0;
    // Types a printable character (Latin-1) with `modifiers` (KeyModifier bits) held besides those its key
    // needs. A character the layout lacks is typed however the back end can, and only without modifiers.
    virtual void TypeCharacter(unsigned char ch, std::uint8_t modifiers) = 0;
    // Presses and releases `key` with `modifiers` held around it; a modifier key alone is a tap of it.
    virtual void PressKey(Key key, std::uint8_t modifiers) = 0;

    // The name of the key as the user's keyboard labels it; empty when the keyboard has no such key.
    virtual std::string KeyLabel(Key key) = 0;

    // Why the back end refused or stopped the last line rather than type it wrongly: one short sentence
    // in Latin-1 for the user (it has also said so on standard error and in the log); empty when the line
    // was typed.
    virtual std::string LineProblem() const { return {}; }
    bool LineFailed() const { return !LineProblem().empty(); }
};

// One typed line on `keyboard`: BeginLine now, EndLine when it goes, exceptions included.
class TypedLine {
public:
    TypedLine(KeyboardBackend& keyboard, const std::string& characters) : m_keyboard(keyboard) {
        m_keyboard.BeginLine(characters);
    }
    ~TypedLine() { m_keyboard.EndLine(); }
    TypedLine(const TypedLine&) = delete;
    TypedLine& operator=(const TypedLine&) = delete;

private:
    KeyboardBackend& m_keyboard;
};

// The back end in force. Until one is installed the first call opens the X display of $DISPLAY; without
// one, keys go nowhere (a note says so on standard error once).
KeyboardBackend& Keyboard();

// Installs `backend` (not owned); nullptr returns to the default.
void SetKeyboard(KeyboardBackend* backend);

} // namespace tp
