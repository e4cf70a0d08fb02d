#pragma once

class TControl;

// When a focus change counts as leaving a field, and when entering one selects its text. Each
// backend tells what caused the change; the decision is the same on every platform.
enum class FocusCause {
    Keyboard,  // Tab, Shift+Tab
    Mouse,  // a click into the control
    Start,  // the first control when the window is first shown
    Activation,  // the window was activated or deactivated (another application, a modal box)
    Popup,  // a context menu opened or closed
    Other,
};

// OnExit runs when the focus moves from a field to another control of the same window, for any
// reason but the window's own (de)activation or a popup.
constexpr bool CountsAsExit(bool toControlOfSameWindow, FocusCause cause)
{
    return toControlOfSameWindow && cause != FocusCause::Activation && cause != FocusCause::Popup;
}

// A field entered from the keyboard or at start selects its whole text (after the left field's
// OnExit has run); a click places the caret instead.
constexpr bool SelectsAllOnEntry(FocusCause cause)
{
    return cause == FocusCause::Keyboard || cause == FocusCause::Start;
}

// The backend reports each focus change of a control: the control that lost the focus (and
// whether it went to another control of the same window), and the one that got it. The left
// field's OnExit, then the entered field's select-all, run once the change is complete and
// before any later input reaches a control.
void FocusLeft(TControl& control, bool toControlOfSameWindow, FocusCause cause);
void FocusEntered(TControl& control, FocusCause cause);
