#pragma once

// The backend contract: what a backend of the window framework provides, each function with what
// it must do, and the native classes. This header is the one reference; framework/README.md says
// why the framework is built so and how to add a backend.
//
// A backend makes the platform's own controls, reports what happens to them through
// BackendEvents (BackendEvents.h: a change, a click, a key on a button, where the focus is now,
// the input about to reach a form, a new layout, the frame a window manager gave), and draws.
// Every rule lives above it, written once in framework/*.cpp and *.h and tested in tests/unit:
// which control classes there are and which take the focus (FormDescription.h), a control's
// first text and a label's size, the focus's moves, OnExit, select-all, the tab order and the Tab
// step (FocusRules.h), the keys that press a button or close the fault box (KeyRules.h), the
// fault box's text and the focus after it (FaultReport.h), the line-break rule (LineBreak.h), the
// font fallbacks (Fonts.h), the scaling from the design's pixels to the screen's and the window's
// place and outer size (Placement.h), and the one conversion of control texts (WindowText.h).
// Each function gets what it works on, the backend's application included where it needs it;
// nothing below reaches a global. Build one with FRAMEWORK_BACKEND.
//
// Lengths: the form's table is in the design's pixels, 96 to the inch. "Scaled to the screen"
// means times the screen's pixels to the inch over 96, each length rounded by ToScreen
// (Placement.h); where the toolkit scales by itself (Qt's device-independent pixels, a CSS
// transform) the backend gives it the design's pixels and lets it.

#include "FormDescription.h"
#include "Native.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class TControl;
class TForm;

// Each backend also defines NativeApplication, NativeForm and NativeControl, and NativeDeleter,
// which deletes them (Native.h).

namespace backend {

// The application.

// The toolkit's state for the program: initialised, with the font fallbacks applied and the
// toolkit's own texts (context menus) in Czech.
NativePtr<NativeApplication> CreateApplication(int& argc, char** argv);
// The program's full path, in the window code page, for the application's title.
std::string ExecutablePath(const NativeApplication& app);
// The id by which the desktop shows the program's name and icon; nothing where it has none.
void SetDesktopFileName(NativeApplication& app, std::string_view id);
// Runs the message loop until the main window closes and returns its exit code; a loop that
// cannot block returns at once and leaves the application alive to the page.
int RunLoop(NativeApplication& app);
// Runs the work from the message loop, after the call has returned, as the platform's own posted
// work runs (a posted message on Win32, which comes before queued input; a posted event in Qt; a
// zero timer in the browser), in the order of the calls, also from within a modal box's loop.
// The shared code asks no more: its gate runs the deferred work before any input whatever the
// order, and it keeps handlers out of a box itself.
void Post(NativeApplication& app, std::function<void()> work);
// The modal fault box: modal to the owner's window (or the main window's, without an owner),
// stacked above it, where the platform places its message boxes; the caption, the text, the stop
// icon and one OK button. Its text takes no focus, so the focus stays on OK. Its keys are
// FaultBoxKey's (KeyRules.h), which a platform's own message box has already.
// Calls `closed` once the box has gone: before returning where the loop can block, later
// otherwise.
void ShowFaultBox(NativeApplication& app, NativeForm* owner, std::string_view caption, std::string_view text,
    std::function<void()> closed);

// A form.

// The top-level window of a form at its table's place and outer size, frame included, with its
// caption and font; not yet shown. The first form's window is the main window. Where a window
// manager draws the frame and the toolkit sizes the client area, the client is the designed outer
// size until the frame is known, and the backend reports the frame (FramePublished) once the
// window manager publishes it.
NativePtr<NativeForm> CreateForm(NativeApplication& app, TForm& form);
// Tab and Shift+Tab move the focus in this order (the controls that take the focus, sorted),
// round in a circle (NextInTabOrder, where the backend makes the step itself).
void SetTabOrder(NativeForm& form, std::span<TControl* const> order);
// Shows the window, placed by PlaceOnScreen where the platform lets a program place it.
void ShowForm(NativeForm& form);

// One creator per control class (ControlClasses.def), each named after its class's row.

// The native control inside its parent (or the form), at the table's geometry scaled to the
// screen, with its font, colour and accessible name, and showing its first text (the table's,
// control.Description().text) as SetControlText would, with no change reported for it. Only a
// control of a class that takes the focus (TakesFocus) takes it, and the backend reports its
// focus (FocusOn, FocusOnNothing). An edit takes and shows a text of any length that memory
// holds, with no limit of the toolkit's in characters or in bytes, and selects nothing by itself
// when it gets the focus (a toolkit's own select-all on focus is off, or happens only where the
// shared rule selects too: after Tab or Shift+Tab). A panel with a colour keeps it, and its
// texts are black on it, in every theme. Static texts and labels may share one native creator.
NativePtr<NativeControl> CreateStaticText(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateEdit(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateButton(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreatePanel(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateLabel(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);

// Every control.

// Activates the control's window and gives the control the focus; the backend reports the move
// as every other (FocusOn), the shared code knowing its cause.
void GiveFocus(NativeApplication& app, TControl& control);
// An edit's text, a label's or a button's caption. Setting an edit's text shows it from its
// start and reports the change (Changed).
std::string ControlText(const NativeControl& control);
void SetControlText(NativeControl& control, std::string_view text);
// Selects an edit's whole text.
void SelectAll(NativeControl& control);
// Sizes a label to its caption; gives a control its designed size again (the table's, scaled).
void FitToCaption(NativeControl& control);
void SetDesignedSize(NativeControl& control, const ControlDescription& description);
// What assistive technology reads for the control, set without a word to it.
void SetAccessibleName(NativeApplication& app, NativeControl& control, std::u8string_view name);
void SetAccessibleDescription(NativeApplication& app, NativeControl& control, std::u8string_view description);
// Tells assistive technology that the control's name or description is now `text`, also when it
// was that already: the shared code decides when, and a backend skips no announcement.
enum class Accessible { Name, Description };
void Announce(NativeApplication& app, NativeControl& control, Accessible what, std::u8string_view text);

}  // namespace backend
