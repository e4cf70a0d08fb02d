// What every control shares on the web: its element made from the table's row, placed in
// design pixels with the table's font and colour; the focus changes reported with their cause;
// the accessible texts as ARIA, announced through a live region.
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
    app.controls.push_back(this);
    if (TakesFocus(control.Description().kind)) {
        listen("focusout", [this](val event) {
            const NativeControl* next = ControlOf(this->app, event["relatedTarget"]);
            const bool sameWindow = next != nullptr && &next->control.Form() == &this->control.Form();
            // Focus that goes nowhere in the page went to another program or to a box.
            const FocusCause cause = event["relatedTarget"].isNull() ? FocusCause::Activation
                : sameWindow                                         ? this->app.focusCauses.Current()
                                                                     : FocusCause::LeftWindow;
            FocusLeft(this->control, cause);
        });
        listen("focusin", [this](val event) {
            const FocusCause cause = this->app.focusCauses.Current();
            FocusEntered(this->control,
                event["relatedTarget"].isNull() && cause == FocusCause::Other ? FocusCause::Activation : cause);
        });
        listen("mousedown", [this](val) {
            // The focus moves in the default action of this press, within the same task.
            this->app.focusCauses.MarkUntilNextTurn(FocusCause::Mouse, PostToLoop);
        });
    }
}

NativeControl::~NativeControl()
{
    std::erase(app.controls, this);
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

void GiveFocus(NativeApplication& app, TControl& control)
{
    const FocusCauses::Scope back(app.focusCauses, FocusCause::Activation);
    control.Native().element.call<void>("focus");
}

std::string ControlText(const NativeControl& control) { return control.text(); }
void SetControlText(NativeControl& control, std::string_view text) { control.setText(text); }
void SelectAll(NativeControl& control) { control.selectAll(); }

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

void SetAccessibleName(NativeApplication& app, NativeControl& control, std::u8string_view name)
{
    const val text = FromUtf8(name);
    control.element.call<void>("setAttribute", val("aria-label"), text);
    Announce(app, text);
}

void SetAccessibleDescription(NativeApplication& app, NativeControl& control, std::u8string_view description)
{
    const val text = FromUtf8(description);
    control.element.call<void>("setAttribute", val("aria-description"), text);
    Announce(app, text);
}

}  // namespace backend
