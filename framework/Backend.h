#pragma once

// The backend contract: what a backend of the window framework provides, one line each (23
// functions, and the three native classes). The rules every backend shares (the control classes
// and which take the focus, a control's first text and a label's size, focus, OnExit,
// select-all, tab order and the Tab step, the fault box's text and the focus after it, the
// line-break rule, font fallbacks, the window's place on the screen) live above it in
// framework/*.cpp; a backend makes the platform's own controls, turns their events into calls of
// those rules, and draws. Each function gets what it works on, the backend's application
// included where it needs it; nothing below reaches a global. Build one with FRAMEWORK_BACKEND
// (qt, win32, web).
//
// A backend calls back into the shared code through:
//   TControl::Fire(Event::Change)      after every change of an edit's text, the program's own too
//                                      (the shared code reads the text again only then)
//   TControl::Fire(Event::Click)       a button pressed (a click; Enter, keypad Enter or Space
//                                      without Ctrl, Alt or Shift)
//   FocusLeft / FocusEntered           every focus change of an edit, with its cause
//                                      (FocusRules.h; FocusCauses marks the cause where the
//                                      platform does not tell it, NextInTabOrder is the Tab step)
//   TForm::Events().InputMayPass()     before a key, a mouse button or an input method's text
//                                      reaches a control of the form; false: drop it (Dispatcher.h)
//   TControl::FitToContent()           after the backend has laid a control out anew (a new DPI)
//   TakesFocus()                       whether a control's class takes the focus (FormDescription.h)
//   FirstLine() / IsLineBreak()        on every path that inserts text into an edit (LineBreak.h)
//   FontFallbacks()                    the faces that stand in for one a platform lacks (Fonts.h)
//   PlaceOnScreen()                    where the window goes on the screen it opens on (Placement.h)
//   window_text::ToUtf16 / FromUtf16   the one conversion of control texts (WindowText.h)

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
// Runs the work from the message loop, after the input queued now, also within a modal box's
// loop; the shared code keeps handlers out of a box itself.
void Post(NativeApplication& app, std::function<void()> work);
// The modal fault box over the owner (or the main window): the caption, the text, the stop icon
// and one OK button; its text takes no focus, and Enter, Space and Escape close it. Calls
// `closed` once the box has gone: before returning where the loop can block, later otherwise.
void ShowFaultBox(NativeApplication& app, NativeForm* owner, std::string_view caption, std::string_view text,
    std::function<void()> closed);
// The control that has the input focus, or null (the focus in a box, another program).
TControl* FocusedControl(const NativeApplication& app);

// The top-level window of a form at its table's place and outer size, frame included, with its
// caption and font; not yet shown. The first form's window is the main window.
NativePtr<NativeForm> CreateForm(NativeApplication& app, TForm& form);
// Tab and Shift+Tab move the focus in this order (the controls that take the focus, sorted).
void SetTabOrder(NativeForm& form, std::span<TControl* const> order);
// Shows the window, placed by PlaceOnScreen where the platform lets a program place it.
void ShowForm(NativeForm& form);

// The native control of each class, inside its parent (or the form) at the table's geometry
// (scaled to the screen), font and colour, with its accessible name, and without a text: the
// shared code sets the first one. Only a control of a class that takes the focus (TakesFocus)
// takes it. An edit has no length limit; a panel with a colour keeps it, and its texts are
// black on it, in every theme. Static texts and labels may share one native creator.
NativePtr<NativeControl> CreateStaticText(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateEdit(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateButton(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreatePanel(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
NativePtr<NativeControl> CreateLabel(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent);
// Activates the control's window and gives the control the focus; the backend reports the move
// with the cause Activation (or Other), which neither exits nor selects.
void GiveFocus(NativeApplication& app, TControl& control);
// An edit's text, a label's or a button's caption. Setting an edit's text shows it from its
// start and reports the change (Fire(Event::Change)).
std::string ControlText(const NativeControl& control);
void SetControlText(NativeControl& control, std::string_view text);
// Selects an edit's whole text.
void SelectAll(NativeControl& control);
// Sizes a label to its caption; gives a control its designed size again (the table's, scaled).
void FitToCaption(NativeControl& control);
void SetDesignedSize(NativeControl& control, const ControlDescription& description);
// What assistive technology reads for the control, announced to it as changed.
void SetAccessibleName(NativeApplication& app, NativeControl& control, std::u8string_view name);
void SetAccessibleDescription(NativeApplication& app, NativeControl& control, std::u8string_view description);

}  // namespace backend
