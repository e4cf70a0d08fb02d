// What every control shares on the web: its element made from the table's row, placed in
// design pixels with the table's font and colour; its focus's moves reported; the accessible
// texts as ARIA, announced through a live region.
#include "Backend.h"
#include "Fonts.h"
#include "TControl.h"
#include "TForm.h"
#include "WebNative.h"

#include <cstdio>

NativeControl::NativeControl(NativeApplication& app, TControl& control, val element)
    : app(app)
    , control(control)
    , element(std::move(element))
{
    // ControlOf searches this list, so a control must be in it for a focus move towards it to be
    // recognised as one between controls.
    app.controls.push_back(this);
    if (TakesFocus(control.Description().kind)) {
        // The related target is the element that gets the focus, or null when there is none, as
        // when the focus leaves the page; null matches no control, so that too is reported as
        // focus on nothing.
        listen("focusout", [this](val event) {
            // To another control of ours the move is reported as that one gets the focus.
            if (ControlOf(this->app, event["relatedTarget"]) == nullptr)
                this->control.Events().FocusOnNothing();
        });
        listen("focusin", [this](val) { this->control.Events().FocusOn(this->control); });
    }
}

NativeControl::~NativeControl()
{
    // Taken off the list first, so that ControlOf can't return a control whose destruction has
    // begun.
    std::erase(app.controls, this);
    element.call<void>("remove");
}

// The control owns its listeners, so the callbacks, which capture the control, are kept no longer
// than it is.
void NativeControl::listen(const char* type, std::function<void(val)> callback, const ListenFor& only)
{
    listeners_.push_back(std::make_unique<Listener>(element, type, std::move(callback), only));
}

std::string NativeControl::text() const { return FromJsString(element["textContent"]); }

void NativeControl::setText(std::string_view text) { element.set("textContent", ToJsString(text)); }

std::string CssPixels(double value)
{
    // The %g format drops trailing zeros: 8.0 gives "8px" and 12.5 gives "12.5px".
    char text[32];
    std::snprintf(text, sizeof text, "%gpx", value);
    return text;
}

std::string ScaleTransform(double scale)
{
    // At scale 1 the result is empty, which as a style value means no transform; 1.5 gives
    // "scale(1.500000)".
    return scale != 1.0 ? "scale(" + std::to_string(scale) + ")" : std::string();
}

KeyEvent KeyOf(const val& event)
{
    const std::string name = event["key"].as<std::string>();
    const Key key = name == "Enter" ? Key::Enter
        : name == " "               ? Key::Space
        : name == "Tab"             ? Key::Tab
        : name == "Escape"          ? Key::Escape
                                    : Key::Other;
    // The release is tested first, as auto-repeat matters only for a key going down: a held Enter
    // gives Down, then Repeat for each further keydown, then Up.
    const KeyStroke stroke = event["type"].as<std::string>() == "keyup" ? KeyStroke::Up
        : event["repeat"].as<bool>()                                    ? KeyStroke::Repeat
                                                                        : KeyStroke::Down;
    const bool modifiers = event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["shiftKey"].as<bool>()
        || event["metaKey"].as<bool>();
    return {key, stroke, modifiers};
}

void ApplyFont(val& style, const FontDescription& font)
{
    // Each name is quoted, since it may contain spaces. The designed family comes first, then its
    // fallbacks in table order, then the browser's generic face.
    std::string family = "\"" + std::string(font.family) + "\"";
    for (const FontFallback& fallback : FontFallbacks())
        if (fallback.family == font.family)
            for (std::string_view face : fallback.fallbacks)
                family += ", \"" + std::string(face) + "\"";
    style.set("fontFamily", family + ", sans-serif");
    // The table's height is negative for a size in pixels: -13 gives "13px".
    style.set("fontSize", CssPixels(-font.height));
    style.set("fontWeight", font.bold ? "bold" : "normal");
}

val CreateDesigned(const char* tag, const ControlDescription& d, const NativeForm& form, const NativeControl* parent)
{
    val element = val::global("document").call<val>("createElement", val(tag));
    val style = element["style"];
    style.set("left", CssPixels(d.bounds.left));
    style.set("top", CssPixels(d.bounds.top));
    style.set("width", CssPixels(d.bounds.width));
    style.set("height", CssPixels(d.bounds.height));
    ApplyFont(style, d.font);
    if (d.color) {
        // Room for "#", six hex digits and the terminator. Leading zeros are kept, so 0x0000FF
        // gives "#0000ff"; a value above 0xFFFFFF would be cut short.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(*d.color));
        style.set("backgroundColor", std::string(colour));
    }
    if (!d.accessibleName.empty())
        element.call<void>("setAttribute", val("aria-label"), FromUtf8(d.accessibleName));
    (parent != nullptr ? parent->element : form.element).call<void>("append", element);
    return element;
}

namespace backend {

// If this moves the focus, the element's focusin listener reports it through FocusOn, just as when
// the user moves it.
void GiveFocus(NativeApplication&, TControl& control) { control.Native().element.call<void>("focus"); }

std::string ControlText(const NativeControl& control) { return control.text(); }
void SetControlText(NativeControl& control, std::string_view text) { control.setText(text); }
void SelectAll(NativeControl& control) { control.selectAll(); }

// Lets the browser size the element by its content; the designed left and top stay.
// SetDesignedSize puts the table's width and height back.
void FitToCaption(NativeControl& control)
{
    val style = control.element["style"];
    style.set("width", "auto");
    style.set("height", "auto");
}

void SetDesignedSize(NativeControl& control, const ControlDescription& d)
{
    val style = control.element["style"];
    style.set("width", CssPixels(d.bounds.width));
    style.set("height", CssPixels(d.bounds.height));
}

void SetAccessibleName(NativeApplication&, NativeControl& control, std::u8string_view name)
{
    control.element.call<void>("setAttribute", val("aria-label"), FromUtf8(name));
}

void SetAccessibleDescription(NativeApplication&, NativeControl& control, std::u8string_view description)
{
    control.element.call<void>("setAttribute", val("aria-description"), FromUtf8(description));
}

void Announce(NativeApplication& app, NativeControl&, Accessible, std::u8string_view text)
{
    // This reaches the global Announce, not this function again: the two arguments fit only that
    // one, and it is found through the global namespace of NativeApplication. Names and
    // descriptions are announced alike, as the kind is not used.
    Announce(app, FromUtf8(text));
}

}  // namespace backend
