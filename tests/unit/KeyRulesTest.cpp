/*
 * Checks which key strokes press a button and what the fault box does with a key. A button row is
 * a sequence, because the verdict on Space's release depends on the strokes before it: one
 * ButtonPresses judges the whole row and is reset where the focus moves. The fault box cases are
 * single key events, each judged by itself.
 */
#include "KeyRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using V = ButtonKeyVerdict;

// One key event and the verdict expected for it. Pressed means the rule presses the button, Stop
// keeps the key from the native control, and Native leaves it to that control.
struct Stroke {
    char button;  // 'x' or 'y'; 0: the focus moves
    Key key;
    KeyStroke stroke;
    bool modifiers;
    ButtonKeyVerdict verdict;
};

struct PressCase {
    const char* what;
    bool nativeSpace;  // the native control presses on Space's release by itself
    std::vector<Stroke> strokes;
};

constexpr Key kEnter = Key::Enter, kSpace = Key::Space;
constexpr KeyStroke kDown = KeyStroke::Down, kRepeat = KeyStroke::Repeat, kUp = KeyStroke::Up;
// Only the zero button counts here: the test resets on it and goes on to the next stroke, so the
// other members, verdict included, are not looked at.
const Stroke kFocusMoves{0, Key::Other, kDown, false, V::Native};

// In the plain Space row the key-down gives Stop but is remembered for x, the first release gives
// Pressed and uses it up, and a second release gives Stop again.
const PressCase kPresses[] = {
    {"Enter presses on each key-down, its auto-repeat too", false,
        {{'x', kEnter, kDown, false, V::Pressed}, {'x', kEnter, kRepeat, false, V::Pressed},
            {'x', kEnter, kRepeat, false, V::Pressed}, {'x', kEnter, kUp, false, V::Stop}}},
    {"Enter with a modifier presses nothing", false,
        {{'x', kEnter, kDown, true, V::Stop}, {'x', kEnter, kRepeat, true, V::Stop},
            {'x', kEnter, kUp, true, V::Stop}}},
    {"Space presses on the release, once, its auto-repeat pressing nothing", false,
        {{'x', kSpace, kDown, false, V::Stop}, {'x', kSpace, kRepeat, false, V::Stop},
            {'x', kSpace, kUp, false, V::Pressed}, {'x', kSpace, kUp, false, V::Stop}}},
    {"Space with a modifier as it goes down presses nothing", false,
        {{'x', kSpace, kDown, true, V::Stop}, {'x', kSpace, kUp, false, V::Stop}}},
    {"Space released on another button than it went down on", false,
        {{'y', kSpace, kDown, false, V::Stop}, {'x', kSpace, kUp, false, V::Stop}}},
    {"Space that went down before the focus moved", false,
        {{'x', kSpace, kDown, false, V::Stop}, kFocusMoves, {'x', kSpace, kUp, false, V::Stop}}},
    {"Space's release with no key-down before it", false, {{'x', kSpace, kUp, false, V::Stop}}},
    {"other keys are the native control's", false,
        {{'x', Key::Tab, kDown, false, V::Native}, {'x', Key::Other, kDown, true, V::Native}}},
    {"a native control's own Space stays, without a modifier", true,
        {{'x', kSpace, kDown, false, V::Native}, {'x', kSpace, kRepeat, false, V::Native},
            {'x', kSpace, kUp, false, V::Native}}},
    {"a native control sees no Space that goes down with a modifier", true,
        {{'x', kSpace, kDown, true, V::Stop}, {'x', kSpace, kRepeat, true, V::Stop},
            {'x', kSpace, kUp, false, V::Native}}},
    {"a native control's Enter is the rule's", true,
        {{'x', kEnter, kDown, false, V::Pressed}, {'x', kEnter, kRepeat, false, V::Pressed},
            {'x', kEnter, kDown, true, V::Stop}}},
};

TEST(KeyRules, TheKeysThatPressAButton)
{
    // Only the addresses matter, as the identities of two buttons; both hold 0.
    const int x = 0, y = 0;
    for (const PressCase& c : kPresses) {
        // A new object for each row, so a Space left down in one row cannot press in the next.
        ButtonPresses presses;
        int at = 0;
        for (const Stroke& s : c.strokes) {
            // Counted before the focus check, so the number in a failure message is the stroke's
            // place in the row, focus moves included.
            ++at;
            if (s.button == 0) {
                presses.Reset();
                continue;
            }
            EXPECT_EQ(
                presses.Judge(s.button == 'x' ? &x : &y, {s.key, s.stroke, s.modifiers}, c.nativeSpace), s.verdict)
                << c.what << ", stroke " << at;
        }
    }
}

TEST(KeyRules, TheFaultBoxsKeys)
{
    struct BoxCase {
        KeyEvent key;
        FaultBoxKeyVerdict verdict;
    };
    // Escape closes even as a repeat with a modifier, and Tab keeps the focus with or without one.
    // Enter closes as it goes down, while its release passes.
    const BoxCase cases[] = {
        {{Key::Enter, kDown, false}, FaultBoxKeyVerdict::Close},
        {{Key::Space, kDown, false}, FaultBoxKeyVerdict::Close},
        {{Key::Escape, kDown, false}, FaultBoxKeyVerdict::Close},
        {{Key::Escape, kRepeat, true}, FaultBoxKeyVerdict::Close},
        {{Key::Tab, kDown, false}, FaultBoxKeyVerdict::KeepFocus},
        {{Key::Tab, kDown, true}, FaultBoxKeyVerdict::KeepFocus},
        {{Key::Enter, kUp, false}, FaultBoxKeyVerdict::Pass},
        {{Key::Other, kDown, false}, FaultBoxKeyVerdict::Pass},
    };
    int at = 0;
    for (const BoxCase& c : cases)
        EXPECT_EQ(FaultBoxKey(c.key), c.verdict) << "case " << ++at;
}

}  // namespace
