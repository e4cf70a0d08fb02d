#pragma once

#include "Dispatcher.h"
#include "FocusRules.h"
#include "FormDescription.h"
#include "KeyRules.h"
#include "Native.h"
#include "Placement.h"

#include <optional>

class TControl;
class TForm;

// The one way a backend reports what happens, as it happens; the rules above the contract
// decide what comes of it (an event handler, an exit, a select-all, a press, a place). One per
// application; a backend reaches it from any control or form (TControl::Events, TForm::Events).
class BackendEvents {
public:
    BackendEvents(Dispatcher& dispatcher, Dispatcher::Post post);
    BackendEvents(const BackendEvents&) = delete;
    BackendEvents& operator=(const BackendEvents&) = delete;

    // An edit's text changed, by the user or by the program (the shared code reads the text again
    // only then).
    void Changed(TControl& edit);
    // A button was pressed by a pointer's click or by an assistive technology's press action.
    void Clicked(TControl& button);
    // A key goes down, repeats or goes up on the focused button; `nativeSpace` as ButtonPresses
    // takes it. Pressed: OnClick has run; Pressed and Stop: the native control must not see it.
    ButtonKeyVerdict ButtonKey(TControl& button, const KeyEvent& key, bool nativeSpace);

    // The focus is now on this control, of a class that takes the focus; with the platform's
    // cause where the platform gives one.
    void FocusOn(TControl& control, std::optional<FocusCause> platformCause = std::nullopt);
    // The focus is on nothing of ours now: the window is no longer active (another program, a
    // box), a popup has it, or the window itself has it.
    void FocusOnNothing();
    // The moves of the focus that the backend makes, or the platform makes for it, while the
    // scope lives have this cause (the window activated again, a box's close on the web).
    FocusMoves<TControl>::Scope Moving(FocusCause cause) { return FocusMoves<TControl>::Scope(moves_, cause); }

    // Before a key, a mouse button or an input method's text reaches a control of a form; false:
    // drop it (Dispatcher::InputMayPass). The input stands for the cause of a focus move that
    // follows it in the same turn of the loop.
    bool InputMayPass(InputKind input);

    // The backend laid a control out anew (a new DPI).
    void LaidOut(TControl& control);

    // The window manager has published the frame it put round the form's window, in the
    // screen's pixels, on a screen of `scale` screen pixels to the toolkit's pixel whose work
    // area is `area`: the client size to give the window and the place of its frame
    // (InsideFrame).
    FramedWindow FramePublished(const TForm& form, int frameWidth, int frameHeight, double scale, Rect area) const;

    // For the shared code: the control the focus was last reported on, unless it went to nothing
    // of ours since (another program, a box), whether or not the window is active; the
    // framework's own moves of the focus; a control that goes.
    TControl* Focused() const { return moves_.Focused(); }
    void GiveFocus(NativeApplication& app, TControl& control);
    void ShownFirst(NativeApplication& app, TControl& first);
    void Forget(const TControl& control);

    Dispatcher& Handlers() const { return dispatcher_; }

private:
    void Apply(const FocusMoves<TControl>::Move& move);

    Dispatcher& dispatcher_;
    Dispatcher::Post post_;
    FocusMoves<TControl> moves_;
    ButtonPresses presses_;
    bool turnPosted_ = false;
};

// What a form is made in, as a VCL form is given its owner: the backend's application, and the
// reports and handlers of that application.
struct FormOwner {
    NativeApplication& native;
    BackendEvents& events;
};
