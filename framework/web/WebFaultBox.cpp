// The fault box as a modal <dialog>, an alert dialog for assistive technology: the caption, the
// stop icon, the message and one OK button that keeps the focus, as a desktop's message box
// does: Tab and Shift+Tab leave it there, a press elsewhere in the box takes none, and Enter,
// Space and Escape close the box wherever the focus is. The box closes within the key or the
// click that closes it, with the focus back where it was and `closed` run, so that the next key,
// however soon it follows, reaches the window. Scaled as its window is, within the viewport.
#include "Backend.h"
#include "KeyRules.h"
#include "TForm.h"
#include "WebNative.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kStopIcon
    = "<svg class='stop' viewBox='0 0 32 32' aria-hidden='true'>"
      "<circle cx='16' cy='16' r='15' fill='#d00000' stroke='#800000'/>"
      "<path d='M10 10 L22 22 M22 10 L10 22' stroke='#ffffff' stroke-width='3.5' stroke-linecap='round'/></svg>";

// The room the box leaves around it in a viewport that it would fill, in CSS pixels.
constexpr double kViewportMargin = 8;

val element(const char* tag, const char* className)
{
    val e = val::global("document").call<val>("createElement", val(tag));
    e.set("className", className);
    return e;
}

struct FaultBox {
    val dialog = val::null();
    val ok = val::null();
    const NativeForm* owner = nullptr;
    bool open = true;
    std::function<void()> closed;
    std::vector<std::unique_ptr<Listener>> listeners;
};

// The window's scale, or less where the box would not fit the viewport; about its centre, where
// the browser places a modal dialog.
void fit(FaultBox& box)
{
    const val window = val::global("window");
    const double width = box.dialog["offsetWidth"].as<double>(), height = box.dialog["offsetHeight"].as<double>();
    const double scale = std::min({box.owner != nullptr ? box.owner->scale : 1.0,
        (window["innerWidth"].as<double>() - 2 * kViewportMargin) / width,
        (window["innerHeight"].as<double>() - 2 * kViewportMargin) / height});
    box.dialog["style"].set("transform", scale != 1 ? "scale(" + std::to_string(scale) + ")" : std::string());
}

void close(const std::shared_ptr<FaultBox>& box)
{
    if (!box->open)
        return;
    box->open = false;
    // The browser gives the focus back to where it was before the box, as a window activated
    // again; `closed` gives it to the framework's choice and lets the held work run.
    const auto closeDialog = [&box] {
        box->dialog.call<void>("close");
        box->dialog.call<void>("remove");
    };
    if (box->owner != nullptr) {
        const auto back = box->owner->form.Events().Moving(FocusCause::Activation);
        closeDialog();
    } else {
        closeDialog();
    }
    box->closed();
    // Not from within the box's own listeners, which go with it; until then they do nothing.
    PostToLoop([box] { box->listeners.clear(); });
}

}  // namespace

namespace backend {

void ShowFaultBox(NativeApplication&, NativeForm* owner, std::string_view caption, std::string_view text,
    std::function<void()> closed)
{
    static int boxes = 0;
    const std::string id = "fault-box-" + std::to_string(++boxes);
    auto box = std::make_shared<FaultBox>();
    box->closed = std::move(closed);
    box->owner = owner;
    box->dialog = element("dialog", "fault");
    box->dialog.call<void>("setAttribute", val("role"), val("alertdialog"));
    box->dialog.call<void>("setAttribute", val("aria-labelledby"), val(id + "-caption"));
    box->dialog.call<void>("setAttribute", val("aria-describedby"), val(id + "-message"));
    if (owner != nullptr) {
        // The window's own font, in the face the page serves for it.
        val style = box->dialog["style"];
        ApplyFont(style, owner->form.Description().font);
    }

    val title = element("div", "caption");
    title.set("id", id + "-caption");
    title.set("textContent", ToJsString(caption));
    val body = element("div", "body");
    body.set("innerHTML", kStopIcon);
    val message = element("p", "message");
    message.set("id", id + "-message");
    message.set("textContent", ToJsString(text));
    body.call<void>("append", message);
    val buttons = element("div", "buttons");
    box->ok = element("button", "ok");
    box->ok.set("type", "button");
    box->ok.set("textContent", "OK");
    buttons.call<void>("append", box->ok);
    box->dialog.call<void>("append", title, body, buttons);
    PageRoot().call<void>("append", box->dialog);

    const val window = val::global("window");
    box->listeners.push_back(std::make_unique<Listener>(box->ok, "click", [box](val) { close(box); }));
    // Wherever the focus is while the box is open, before anything else sees the key.
    box->listeners.push_back(std::make_unique<Listener>(
        window, "keydown",
        [box](val event) {
            if (!box->open)
                return;
            event.call<void>("preventDefault");
            event.call<void>("stopPropagation");
            switch (FaultBoxKey(KeyOf(event))) {
            case FaultBoxKeyVerdict::Close:
                close(box);
                break;
            case FaultBoxKeyVerdict::KeepFocus:
                box->ok.call<void>("focus");
                break;
            case FaultBoxKeyVerdict::Pass:
                break;
            }
        },
        ListenFor{.capture = true, .keys = {"Tab", "Enter", " ", "Escape"}}));
    // A press on the caption, the message or around the box leaves the focus on OK.
    box->listeners.push_back(std::make_unique<Listener>(
        window, "mousedown",
        [box](val event) {
            if (box->open && !event["target"].strictlyEquals(box->ok))
                event.call<void>("preventDefault");
        },
        ListenFor{.capture = true}));
    // A request to close that comes by another way than the keys (the system's back gesture).
    box->listeners.push_back(std::make_unique<Listener>(box->dialog, "cancel", [box](val event) {
        event.call<void>("preventDefault");
        close(box);
    }));
    // Closed by the browser itself all the same.
    box->listeners.push_back(std::make_unique<Listener>(box->dialog, "close", [box](val) { close(box); }));
    box->listeners.push_back(std::make_unique<Listener>(window, "resize", [box](val) {
        if (box->open)
            fit(*box);
    }));
    box->dialog.call<void>("showModal");
    fit(*box);
    box->ok.call<void>("focus");
}

}  // namespace backend
