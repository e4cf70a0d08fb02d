// A push button over <button>: a click (the pointer's, or assistive technology's) presses it; its
// keys press it by the shared rule alone (BackendEvents::ButtonKey). The browser's own presses
// with Enter and Space, which take no account of the modifiers and differ between browsers in
// Enter's auto-repeat, are stopped.
#include "Backend.h"
#include "TControl.h"
#include "WebNative.h"

namespace {

// The keys that press a button ("Enter" for either Enter key).
const ListenFor kPressKeys{.keys = {"Enter", " "}};

class Button : public NativeControl {
public:
    Button(NativeApplication& app, TControl& control, val element)
        : NativeControl(app, control, std::move(element))
    {
        listen("click", [this](val) { this->control.Events().Clicked(this->control); });
        const auto key = [this](val event) {
            event.call<void>("preventDefault");
            this->control.Events().ButtonKey(this->control, KeyOf(event), false);
        };
        listen("keydown", key, kPressKeys);
        listen("keyup", key, kPressKeys);
    }
};

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateButton(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    val element = CreateDesigned("button", control.Description(), form, parent);
    element.set("type", "button");
    element.set("textContent", ToJsString(control.Description().text));
    return NativePtr<NativeControl>(new Button(app, control, element));
}

}  // namespace backend
