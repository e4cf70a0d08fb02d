#pragma once

// The keys that press a button and the keys of the fault box: the same on every platform, free
// of any toolkit (tests/unit/KeyRulesTest.cpp). A backend reports the key; these decide.

enum class Key {
    Enter,  // either Enter key, the keypad's too
    Space,
    Tab,  // with or without Shift
    Escape,
    Other,
};

enum class KeyStroke {
    Down,
    Repeat,  // the key held down: its auto-repeat
    Up,
};

struct KeyEvent {
    Key key;
    KeyStroke stroke;
    bool modifiers;  // Ctrl, Alt or Shift held (or the platform's command key)
};

// What becomes of a key on a button.
enum class ButtonKeyVerdict {
    Pressed,  // the rule pressed the button now; the native control must not see the key
    Stop,  // the native control must not see the key: it would press, or begin a press, where the rule does not
    Native,  // the native control handles it as the rule does (or the key is none of the rule's)
};

// A push button is pressed by Enter on each key-down, auto-repeat included; by Space on the
// release that ends a press begun on the button, its auto-repeat pressing nothing; by no key
// while Ctrl, Alt or Shift is held as it goes down. A pointer's click or an assistive
// technology's press action always presses (no key is involved). One per application: only the
// focused button sees keys.
class ButtonPresses {
public:
    // `nativeSpace`: the native control presses by itself on the release of a Space that went
    // down on it (with any modifier), and ignores Space's auto-repeat, as desktop buttons do.
    ButtonKeyVerdict Judge(const void* button, const KeyEvent& event, bool nativeSpace)
    {
        switch (event.key) {
        case Key::Enter:
            return event.stroke != KeyStroke::Up && !event.modifiers ? ButtonKeyVerdict::Pressed
                                                                     : ButtonKeyVerdict::Stop;
        case Key::Space:
            switch (event.stroke) {
            case KeyStroke::Down:
                spaceOn_ = event.modifiers ? nullptr : button;
                return nativeSpace && !event.modifiers ? ButtonKeyVerdict::Native : ButtonKeyVerdict::Stop;
            case KeyStroke::Repeat:
                return nativeSpace && spaceOn_ == button ? ButtonKeyVerdict::Native : ButtonKeyVerdict::Stop;
            case KeyStroke::Up: {
                const bool begunHere = spaceOn_ == button;
                spaceOn_ = nullptr;
                // A native control presses exactly when it saw the key go down.
                if (nativeSpace)
                    return ButtonKeyVerdict::Native;
                return begunHere ? ButtonKeyVerdict::Pressed : ButtonKeyVerdict::Stop;
            }
            }
            break;
        case Key::Tab:
        case Key::Escape:
        case Key::Other:
            break;
        }
        return ButtonKeyVerdict::Native;
    }

    // The focus moved: a Space that went down before ends no press.
    void Reset() { spaceOn_ = nullptr; }

private:
    const void* spaceOn_ = nullptr;
};

// What a key does while the fault box is open, wherever the focus is in it: Enter, Space and
// Escape close it as they go down; Tab and Shift+Tab leave the focus on its OK button; any other
// key is the box's own.
enum class FaultBoxKeyVerdict { Close, KeepFocus, Pass };

constexpr FaultBoxKeyVerdict FaultBoxKey(const KeyEvent& event)
{
    if (event.stroke == KeyStroke::Up)
        return FaultBoxKeyVerdict::Pass;
    switch (event.key) {
    case Key::Enter:
    case Key::Space:
    case Key::Escape:
        return FaultBoxKeyVerdict::Close;
    case Key::Tab:
        return FaultBoxKeyVerdict::KeepFocus;
    case Key::Other:
        break;
    }
    return FaultBoxKeyVerdict::Pass;
}
