#pragma once

// The web backend's side of the framework's classes: each control owns one DOM element, the form
// a <div> that is the page's window, the application the page itself. Through embind's val only;
// the few lines of JavaScript it needs are in glue.js.

#include "FocusRules.h"
#include "FormDescription.h"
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

// Which of a type's events a listener wants: in the capturing phase; only these keys; only those
// whose target lies inside an element matching a selector.
struct ListenFor {
    bool capture = false;
    std::vector<std::string> keys;
    std::string within;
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
    NativeControl(TControl& control, val element);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    // The control's text: an edit's, a label's or a button's caption.
    virtual std::string text() const;
    virtual void setText(std::string_view text);
    virtual void selectAll() { }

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
    NativeForm(TForm& form, val element);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    // Places the window in the page: at its designed place where the viewport allows, scaled
    // down when it is larger than the viewport; on a phone across the viewport's width.
    void place();

    TForm& form;
    val element;  // the client area
    double scale = 1;  // as placed
    std::vector<std::unique_ptr<Listener>> tabListeners;
    bool shown = false;

private:
    std::unique_ptr<Listener> resized_, pressed_;
};

class NativeApplication {
public:
    NativeApplication();
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;

    // What caused the focus change under way: set around the moves the backend makes itself
    // (Tab, a click, the framework's GiveFocus).
    FocusCause cause = FocusCause::Other;
    // The controls of every form, for the element an event names.
    std::vector<NativeControl*> controls;
    val announcer;  // the live region that assistive technology reads out

private:
    std::vector<std::unique_ptr<Listener>> gate_;
};

NativeApplication& TheApplication();
// Where the page's windows and boxes go: its main landmark, or the body of a page without one.
val PageRoot();
// The control behind an element of a form, or null.
NativeControl* ControlOf(const val& element);
// Tells assistive technology of a changed name or description.
void Announce(const val& text);

bool TakesFocus(ControlClass kind);
// A length in CSS pixels.
std::string CssPixels(double value);
// The table's font on an element's style: its face with the fallbacks, its height and weight.
void ApplyFont(val& style, const FontDescription& font);
// A new element of a control, with the table's geometry, font, colour and accessible name,
// appended to its parent.
val CreateDesigned(const char* tag, const ControlDescription& description, val& parent);

// The native controls of each class.
NativePtr<NativeControl> CreateEdit(TControl& control, val parent);
NativePtr<NativeControl> CreateButton(TControl& control, val parent);
NativePtr<NativeControl> CreateLabel(TControl& control, val parent);
NativePtr<NativeControl> CreatePanel(TControl& control, val parent);
