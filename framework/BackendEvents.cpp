// What a backend reports, turned into what the rules make of it on every backend: a handler run
// through the dispatcher, the left field's OnExit and the entered field's select-all after a
// focus move, a button's press by its keys, a window's outer size inside its frame.
#include "BackendEvents.h"

#include "Backend.h"
#include "TControl.h"
#include "TForm.h"

BackendEvents::BackendEvents(Dispatcher& dispatcher, Dispatcher::Post post)
    : dispatcher_(dispatcher)
    , post_(std::move(post))
{
}

void BackendEvents::Changed(TControl& edit) { edit.Fire(TControl::Event::Change); }

void BackendEvents::Clicked(TControl& button) { button.Fire(TControl::Event::Click); }

ButtonKeyVerdict BackendEvents::ButtonKey(TControl& button, const KeyEvent& key, bool nativeSpace)
{
    const ButtonKeyVerdict verdict = presses_.Judge(&button, key, nativeSpace);
    if (verdict == ButtonKeyVerdict::Pressed)
        button.Fire(TControl::Event::Click);
    return verdict;
}

void BackendEvents::FocusOn(TControl& control, std::optional<FocusCause> platformCause)
{
    Apply(moves_.On(control, &control.Form(), platformCause));
}

void BackendEvents::FocusOnNothing() { Apply(moves_.OnNothing()); }

void BackendEvents::Apply(const FocusMoves<TControl>::Move& move)
{
    presses_.Reset();
    // The handler runs once the focus change is complete: it may open a modal box.
    if (TControl* left = move.left; left != nullptr && move.exits)
        dispatcher_.Defer(*left, [left] { left->Fire(TControl::Event::Exit); });
    // After the left field's OnExit, which may rewrite this field's text.
    if (TControl* entered = move.entered;
        entered != nullptr && move.selectsAll && entered->Description().kind == ControlClass::Edit)
        dispatcher_.Defer(*entered, [entered] { backend::SelectAll(entered->Native()); });
}

bool BackendEvents::InputMayPass(InputKind input)
{
    if (moves_.Saw(input) && !turnPosted_) {
        turnPosted_ = true;
        post_([this] {
            turnPosted_ = false;
            moves_.NextTurn();
        });
    }
    return dispatcher_.InputMayPass();
}

void BackendEvents::LaidOut(TControl& control) { control.FitToContent(); }

FramedWindow BackendEvents::FramePublished(
    const TForm& form, int frameWidth, int frameHeight, double scale, Rect area) const
{
    return InsideFrame(form.Description().bounds, scale, frameWidth, frameHeight, area);
}

void BackendEvents::GiveFocus(NativeApplication& app, TControl& control)
{
    const auto back = Moving(FocusCause::Activation);
    backend::GiveFocus(app, control);
}

// The platform may report the move later, when the window manager activates the window: the
// start's select-all does not wait for it.
void BackendEvents::ShownFirst(NativeApplication& app, TControl& first)
{
    GiveFocus(app, first);
    const auto start = Moving(FocusCause::Start);
    FocusOn(first);
}

void BackendEvents::Forget(const TControl& control) { moves_.Forget(control); }
