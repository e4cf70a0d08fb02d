// What every control shares on the web: its element made from the table's row, placed in
// design pixels with the table's font and colour; the focus changes reported with their cause;
// the accessible texts as ARIA, announced through a live region.
#include "Backend.h"
#include "Fonts.h"
#include "TControl.h"
#include "TForm.h"
#include "WebNative.h"

#include <cstdio>

bool TakesFocus(ControlClass kind) { return kind == ControlClass::Edit || kind == ControlClass::Button; }

NativeControl::NativeControl(TControl& control, val element)
    : control(control)
    , element(std::move(element))
{
    NativeApplication& app = TheApplication();
    app.controls.push_back(this);
    if (TakesFocus(control.Description().kind)) {
        listen("focusout", [this](val event) {
            NativeApplication& app = TheApplication();
            const NativeControl* next = ControlOf(event["relatedTarget"]);
            const bool sameWindow = next != nullptr && &next->control.Form() == &this->control.Form();
            // Focus that goes nowhere in the page went to another program or to a box.
            const FocusCause cause = event["relatedTarget"].isNull() ? FocusCause::Activation : app.cause;
            FocusLeft(this->control, sameWindow, cause);
        });
        listen("focusin", [this](val event) {
            const FocusCause cause = event["relatedTarget"].isNull() && TheApplication().cause == FocusCause::Other
                ? FocusCause::Activation
                : TheApplication().cause;
            FocusEntered(this->control, cause);
        });
        listen("mousedown", [](val) {
            // The focus moves in the default action of this press, within the same task.
            TheApplication().cause = FocusCause::Mouse;
            PostToLoop([] {
                if (TheApplication().cause == FocusCause::Mouse)
                    TheApplication().cause = FocusCause::Other;
            });
        });
    }
}

NativeControl::~NativeControl()
{
    std::erase(TheApplication().controls, this);
    element.call<void>("remove");
}

void NativeControl::listen(const char* type, std::function<void(val)> callback, const ListenFor& only)
{
    listeners_.push_back(std::make_unique<Listener>(element, type, std::move(callback), only));
}

std::string NativeControl::text() const { return FromJsString(element["textContent"]); }

void NativeControl::setText(std::string_view text) { element.set("textContent", ToJsString(text)); }

std::string CssPixels(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gpx", value);
    return text;
}

void ApplyFont(val& style, const FontDescription& font)
{
    std::string family = "\"" + std::string(font.family) + "\"";
    for (const FontFallback& fallback : FontFallbacks())
        if (fallback.family == font.family)
            for (std::string_view face : fallback.fallbacks)
                family += ", \"" + std::string(face) + "\"";
    style.set("fontFamily", family + ", sans-serif");
    style.set("fontSize", CssPixels(-font.height));
    style.set("fontWeight", font.bold ? "bold" : "normal");
}

val CreateDesigned(const char* tag, const ControlDescription& d, val& parent)
{
    val element = val::global("document").call<val>("createElement", val(tag));
    val style = element["style"];
    style.set("left", CssPixels(d.bounds.left));
    style.set("top", CssPixels(d.bounds.top));
    style.set("width", CssPixels(d.bounds.width));
    style.set("height", CssPixels(d.bounds.height));
    ApplyFont(style, d.font);
    if (d.color) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(*d.color));
        style.set("backgroundColor", std::string(colour));
    }
    if (!d.accessibleName.empty())
        element.call<void>("setAttribute", val("aria-label"), FromUtf8(d.accessibleName));
    parent.call<void>("append", element);
    return element;
}

namespace backend {

NativePtr<NativeControl> CreateControl(TControl& control, TForm& form, TControl* parent)
{
    val into = parent != nullptr ? parent->Native().element : form.Native().element;
    switch (control.Description().kind) {
    case ControlClass::Edit:
        return CreateEdit(control, into);
    case ControlClass::Button:
        return CreateButton(control, into);
    case ControlClass::StaticText:
    case ControlClass::Label:
        return CreateLabel(control, into);
    case ControlClass::Panel:
        return CreatePanel(control, into);
    }
    return nullptr;
}

void GiveFocus(TControl& control)
{
    NativeApplication& app = TheApplication();
    app.cause = FocusCause::Activation;
    control.Native().element.call<void>("focus");
    app.cause = FocusCause::Other;
}

std::string ControlText(const NativeControl& control) { return control.text(); }
void SetControlText(NativeControl& control, std::string_view text) { control.setText(text); }
void SelectAll(NativeControl& control) { control.selectAll(); }

void SetAccessibleName(NativeControl& control, std::u8string_view name)
{
    const val text = FromUtf8(name);
    control.element.call<void>("setAttribute", val("aria-label"), text);
    Announce(text);
}

void SetAccessibleDescription(NativeControl& control, std::u8string_view description)
{
    const val text = FromUtf8(description);
    control.element.call<void>("setAttribute", val("aria-description"), text);
    Announce(text);
}

}  // namespace backend
