// A push button over <button>: OnClick on a click (the pointer's, or assistive technology's), on
// Enter or keypad Enter, and on Space, without Ctrl, Alt or Shift; the browser's own presses
// with the keys, which take no account of the modifiers, are stopped.
#include "Backend.h"
#include "TControl.h"
#include "WebNative.h"

namespace {

// The keys that press a button ("Enter" for either Enter key).
const ListenFor kPressKeys{.keys = {"Enter", " "}};

bool plain(const val& event)
{
    return !event["ctrlKey"].as<bool>() && !event["altKey"].as<bool>() && !event["shiftKey"].as<bool>()
        && !event["metaKey"].as<bool>();
}

class Button : public NativeControl {
public:
    Button(NativeApplication& app, TControl& control, val element)
        : NativeControl(app, control, std::move(element))
    {
        listen("click", [this](val) { this->control.Fire(TControl::Event::Click); });
        listen(
            "keydown",
            [this](val event) {
                event.call<void>("preventDefault");
                if (plain(event) && !event["repeat"].as<bool>())
                    this->control.Fire(TControl::Event::Click);
            },
            kPressKeys);
        listen(
            "keyup", [](val event) { event.call<void>("preventDefault"); }, kPressKeys);
    }
};

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateButton(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    val element = CreateDesigned("button", control.Description(), form, parent);
    element.set("type", "button");
    return NativePtr<NativeControl>(new Button(app, control, element));
}

}  // namespace backend
