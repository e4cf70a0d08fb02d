#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

// When a focus change counts as leaving a field, and when entering one selects its text; which
// control the focus left and entered, worked out from the moves a backend reports. The same on
// every platform, and free of any toolkit (tests/unit/FocusRulesTest.cpp).
enum class FocusCause {
    Keyboard,  // Tab, Shift+Tab, the arrow keys of a desktop's dialog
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

// The input a form's gate lets through, as far as it tells what a focus move that follows it
// within the same turn of the loop comes of.
enum class InputKind {
    NavigationKey,  // Tab, Shift+Tab, an arrow key
    Key,  // any other key
    PointerPress,  // a mouse button or a touch
    Text,  // an input method's text, a paste, a drop
};

constexpr FocusCause CauseOfInput(InputKind input)
{
    switch (input) {
    case InputKind::NavigationKey:
        return FocusCause::Keyboard;
    case InputKind::PointerPress:
        return FocusCause::Mouse;
    case InputKind::Key:
    case InputKind::Text:
        break;
    }
    return FocusCause::Other;
}

// The focus's moves as a backend reports them (the focus is now on this control, or on nothing
// of ours), turned into what the rules do with them: which control the focus left and whether
// that is an exit, which one it entered and whether that selects its text. A move's cause is the
// first of: what the shared code or the backend is doing (a scope: the framework's own moves, the
// window's activation), the platform's own cause where it gives one, what the input that the gate
// saw last in this turn of the loop comes to (CauseOfInput), and Other.
template <class Control>
class FocusMoves {
public:
    struct Move {
        FocusCause cause = FocusCause::Other;
        Control* left = nullptr;  // the control the focus left, if any
        bool exits = false;  // its OnExit runs
        Control* entered = nullptr;  // the control the focus is on now, if any
        bool selectsAll = false;  // an edit's text is selected
    };

    // The focus is now on `control`, in the window `window`.
    Move On(Control& control, const void* window, std::optional<FocusCause> platformCause = std::nullopt)
    {
        Move move;
        move.cause = scoped_ ? *scoped_ : platformCause ? *platformCause : seen_ ? *seen_ : FocusCause::Other;
        if (focused_ != nullptr && focused_ != &control) {
            move.left = focused_;
            move.exits = window_ == window && CountsAsExit(move.cause);
        }
        move.entered = &control;
        move.selectsAll = SelectsAllOnEntry(move.cause);
        focused_ = &control;
        window_ = window;
        return move;
    }

    // The focus is on nothing of ours now: another program, a box, the window itself.
    Move OnNothing()
    {
        Move move;
        move.cause = FocusCause::LeftWindow;
        move.left = std::exchange(focused_, nullptr);
        window_ = nullptr;
        return move;
    }

    // The control the focus is on, or null: on nothing of ours (another program, a box).
    Control* Focused() const { return focused_; }

    // A control that goes is focused no more.
    void Forget(const Control& control)
    {
        if (focused_ == &control) {
            focused_ = nullptr;
            window_ = nullptr;
        }
    }

    // The gate let this input through; it stands for the cause until the loop's next turn.
    // Whether there is a cause to forget then (input of no cause of its own leaves none).
    bool Saw(InputKind input)
    {
        const FocusCause cause = CauseOfInput(input);
        seen_ = cause != FocusCause::Other ? std::optional(cause) : std::nullopt;
        return seen_.has_value();
    }
    void NextTurn() { seen_.reset(); }

    // Moves made while a scope lives have its cause.
    class Scope {
    public:
        Scope(FocusMoves& moves, FocusCause cause)
            : moves_(moves)
            , previous_(moves.scoped_)
        {
            moves.scoped_ = cause;
        }
        ~Scope() { moves_.scoped_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FocusMoves& moves_;
        std::optional<FocusCause> previous_;
    };

private:
    Control* focused_ = nullptr;
    const void* window_ = nullptr;
    std::optional<FocusCause> scoped_;
    std::optional<FocusCause> seen_;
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
