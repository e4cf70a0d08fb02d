#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

class TControl;

// When a focus change counts as leaving a field, and when entering one selects its text. Each
// backend tells what caused the change; the decision is the same on every platform.
enum class FocusCause {
    Keyboard,  // Tab, Shift+Tab
    Mouse,  // a click into the control
    Start,  // the first control when the window is first shown
    Activation,  // the window was activated or deactivated (another application, a modal box)
    Popup,  // a context menu opened or closed
    LeftWindow,  // the focus went to no other control of the same window
    Other,
};

// OnExit runs when the focus moves from a field to another control of the same window, for any
// reason but the window's own (de)activation or a popup.
constexpr bool CountsAsExit(FocusCause cause)
{
    return cause != FocusCause::LeftWindow && cause != FocusCause::Activation && cause != FocusCause::Popup;
}

// A field entered from the keyboard or at start selects its whole text (after the left field's
// OnExit has run); a click places the caret instead.
constexpr bool SelectsAllOnEntry(FocusCause cause)
{
    return cause == FocusCause::Keyboard || cause == FocusCause::Start;
}

// The backend reports each focus change of a control: the control that lost the focus, with
// LeftWindow where it went to no other control of the same window, and the one that got it. The
// left field's OnExit, then the entered field's select-all, run once the change is complete and
// before any later input reaches a control.
void FocusLeft(TControl& control, FocusCause cause);
void FocusEntered(TControl& control, FocusCause cause);

// What caused the focus change under way, for a platform that tells a control only that it got
// or lost the focus: whoever moves the focus (the dialog keys, a click, the framework itself)
// marks the cause for as long as a scope of it lives, or for a move the platform makes after the
// event that causes it has been handled (a click's default action), until the loop's next turn.
class FocusCauses {
public:
    FocusCause Current() const { return scoped_ ? *scoped_ : marked_ ? *marked_ : FocusCause::Other; }

    class Scope {
    public:
        Scope(FocusCauses& causes, FocusCause cause)
            : causes_(causes)
            , previous_(causes.scoped_)
        {
            causes.scoped_ = cause;
        }
        ~Scope() { causes_.scoped_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FocusCauses& causes_;
        std::optional<FocusCause> previous_;
    };

    // Marks the cause until the work `post` runs from the loop's next turn.
    template <class Post>
    void MarkUntilNextTurn(FocusCause cause, Post post)
    {
        marked_ = cause;
        post([this] { marked_.reset(); });
    }

private:
    std::optional<FocusCause> scoped_;
    std::optional<FocusCause> marked_;
};

enum class TabDirection { Forward, Backward };

// The control Tab (Forward) or Shift+Tab (Backward) moves the focus to from a control in the
// order: round in a circle, as in a desktop window.
template <class Control>
Control& NextInTabOrder(std::span<Control* const> order, const Control& from, TabDirection direction)
{
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), &from) - order.begin();
    const auto next = (at + (direction == TabDirection::Backward ? count - 1 : 1)) % count;
    return *order[static_cast<std::size_t>(next)];
}
