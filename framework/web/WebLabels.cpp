// TStaticText and TLabel over a <div> (one creator for both), and TPanel over a <div> with a
// raised bevel, whose colour stays in every colour scheme with its texts black on it
// (window.css).
#include "Backend.h"
#include "TControl.h"
#include "WebNative.h"

namespace {

val divFor(const TControl& control, const char* className, const NativeForm& form, const NativeControl* parent)
{
    val element = CreateDesigned("div", control.Description(), form, parent);
    element.set("className", className);
    element.set("textContent", ToJsString(control.Description().text));
    return element;
}

NativePtr<NativeControl> createLabel(NativeApplication& app, TControl& control, const char* className,
    const NativeForm& form, const NativeControl* parent)
{
    return NativePtr<NativeControl>(new NativeControl(app, control, divFor(control, className, form, parent)));
}

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateStaticText(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(app, control, "static", form, parent);
}

NativePtr<NativeControl> CreateLabel(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(app, control, "label", form, parent);
}

NativePtr<NativeControl> CreatePanel(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    val element = divFor(control, "panel", form, parent);
    // A group that assistive technology names (the die's face).
    element.call<void>("setAttribute", val("role"), val("group"));
    return NativePtr<NativeControl>(new NativeControl(app, control, element));
}

}  // namespace backend
