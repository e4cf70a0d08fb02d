#pragma once

// The web backend (WebAssembly in the browser): each control owns one DOM element, the form a
// <div> that is the page's window, the application the page itself. Through embind's val only;
// the few lines of JavaScript it needs are in glue.js.
//
// Implements:
//   edit over <input>: no length limit, the line-break rule through beforeinput (typing, paste,
//     drop, input methods), OnChange on every change
//   static text and label over one <div> creator, sized to the caption; button over <button>
//     (its keys by the shared rule alone); panel over a <div> with a raised bevel in its colour
//   the focus's moves reported from focusin and focusout; Tab and Shift+Tab round the table's
//     order (NextInTabOrder)
//   the fault box as a modal <dialog> that keeps the focus on its OK and closes within the key
//     that closes it; posted work through the browser's timers
//   the input gate as capturing listeners on each form; ARIA names and descriptions, announced
//     through a live region
//   the window placed and scaled in the viewport (on a phone to its width), inside the page's
//     main landmark; the page's title and heading as the caption
// Lacks:
//   a blocking loop: Run() returns and the page keeps the program alive; the fault box returns at
//     once and reports its close later
//   a desktop file name (a page has none); a program path (the page's file name stands for it)
//   the desktop's frame around the window (the page leaves it out)

#include "FormDescription.h"
#include "KeyRules.h"
#include "Native.h"

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;
using emscripten::val;

// The one bridge between the framework's 8-bit texts and JavaScript's strings.
val ToJsString(std::string_view text);
std::string FromJsString(const val& text);
val FromUtf8(std::u8string_view text);

// Which of a type's events a listener wants: in the capturing phase; only these keys.
struct ListenFor {
    bool capture = false;
    std::vector<std::string> keys;
};

// Calls back into C++ from the browser's loop; nothing the callback raises reaches the browser.
// A listener lives as long as the object that holds its id.
class Listener {
public:
    Listener(const val& target, const char* type, std::function<void(val)> callback, const ListenFor& only = {});
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    int id_;
};
void PostToLoop(std::function<void()> work);

class NativeControl {
public:
    // Reports the focus changes of a control whose class takes the focus.
    NativeControl(NativeApplication& app, TControl& control, val element);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    // The control's text: an edit's, a label's or a button's caption.
    virtual std::string text() const;
    virtual void setText(std::string_view text);
    virtual void selectAll() { }

    NativeApplication& app;
    TControl& control;
    val element;

protected:
    // Listeners of the element that go with it.
    void listen(const char* type, std::function<void(val)> callback, const ListenFor& only = {});

private:
    std::vector<std::unique_ptr<Listener>> listeners_;
};

class NativeForm {
public:
    NativeForm(NativeApplication& app, TForm& form, val element);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    // Places the window in the page: at its designed place where the viewport allows, scaled
    // down when it is larger than the viewport; on a phone across the viewport's width.
    void place();

    NativeApplication& app;
    TForm& form;
    val element;  // the client area
    double scale = 1;  // as placed
    std::vector<std::unique_ptr<Listener>> tabListeners;
    bool shown = false;

private:
    std::unique_ptr<Listener> resized_, pressed_;
    std::vector<std::unique_ptr<Listener>> gate_;
};

class NativeApplication {
public:
    NativeApplication();
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;

    // The controls of every form, for the element an event names.
    std::vector<NativeControl*> controls;
    val announcer;  // the live region that assistive technology reads out
};

// Where the page's windows and boxes go: its main landmark, or the body of a page without one.
val PageRoot();
// The control behind an element of a form, or null.
NativeControl* ControlOf(const NativeApplication& app, const val& element);
// Tells assistive technology of a changed name or description.
void Announce(NativeApplication& app, const val& text);
// A length in CSS pixels.
std::string CssPixels(double value);
// The CSS transform that scales a window or a box (none at 1).
std::string ScaleTransform(double scale);
// A key as the shared key rules take it, from a keyboard event.
KeyEvent KeyOf(const val& event);
// The table's font on an element's style: its face with the fallbacks, its height and weight.
void ApplyFont(val& style, const FontDescription& font);
// A new element of a control, with the table's geometry, font, colour and accessible name,
// appended to its parent (or the form).
val CreateDesigned(
    const char* tag, const ControlDescription& description, const NativeForm& form, const NativeControl* parent);
