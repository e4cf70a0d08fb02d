// TStaticText and TLabel over a <div> that sizes itself to its caption (an empty one keeps its
// designed size), and TPanel over a <div> with a raised bevel, whose colour stays in every
// colour scheme with its texts black on it (window.css).
#include "TControl.h"
#include "WebNative.h"

namespace {

class Label : public NativeControl {
public:
    Label(TControl& control, val element)
        : NativeControl(control, std::move(element))
    {
    }

    void setText(std::string_view text) override
    {
        NativeControl::setText(text);
        val style = element["style"];
        const Rect design = control.Description().bounds;
        style.set("width", text.empty() ? CssPixels(design.width) : std::string("auto"));
        style.set("height", text.empty() ? CssPixels(design.height) : std::string("auto"));
    }
};

val divFor(TControl& control, const char* className, val& parent)
{
    val element = CreateDesigned("div", control.Description(), parent);
    element.set("className", className);
    return element;
}

}  // namespace

NativePtr<NativeControl> CreateLabel(TControl& control, val parent)
{
    const bool isStatic = control.Description().kind == ControlClass::StaticText;
    auto label = NativePtr<NativeControl>(new Label(control, divFor(control, isStatic ? "static" : "label", parent)));
    if (!control.Description().text.empty())
        label->setText(control.Description().text);
    return label;
}

NativePtr<NativeControl> CreatePanel(TControl& control, val parent)
{
    val element = divFor(control, "panel", parent);
    // A group that assistive technology names (the die's face).
    element.call<void>("setAttribute", val("role"), val("group"));
    return NativePtr<NativeControl>(new NativeControl(control, element));
}
