// The fault box as a modal <dialog>, an alert dialog for assistive technology: the caption, the
// stop icon, the message and one OK button that has the focus; Enter, Space and Escape close it.
// It returns at once; `closed` runs from the loop once the box has gone.
#include "Backend.h"
#include "WebNative.h"

#include <memory>

namespace {

constexpr const char* kStopIcon
    = "<svg class='stop' viewBox='0 0 32 32' aria-hidden='true'>"
      "<circle cx='16' cy='16' r='15' fill='#d00000' stroke='#800000'/>"
      "<path d='M10 10 L22 22 M22 10 L10 22' stroke='#ffffff' stroke-width='3.5' stroke-linecap='round'/></svg>";

val element(const char* tag, const char* className)
{
    val e = val::global("document").call<val>("createElement", val(tag));
    e.set("className", className);
    return e;
}

struct FaultBox {
    val dialog = val::null();
    std::function<void()> closed;
    std::vector<std::unique_ptr<Listener>> listeners;
};

}  // namespace

namespace backend {

void ShowFaultBox(
    NativeApplication&, NativeForm*, std::string_view caption, std::string_view text, std::function<void()> closed)
{
    static int boxes = 0;
    const std::string id = "fault-box-" + std::to_string(++boxes);
    auto box = std::make_shared<FaultBox>();
    box->closed = std::move(closed);
    box->dialog = element("dialog", "fault");
    box->dialog.call<void>("setAttribute", val("role"), val("alertdialog"));
    box->dialog.call<void>("setAttribute", val("aria-labelledby"), val(id + "-caption"));
    box->dialog.call<void>("setAttribute", val("aria-describedby"), val(id + "-message"));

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
    val ok = element("button", "ok");
    ok.set("type", "button");
    ok.set("textContent", "OK");
    buttons.call<void>("append", ok);
    box->dialog.call<void>("append", title, body, buttons);
    val::global("document")["body"].call<void>("append", box->dialog);

    const auto close = [box] {
        if (box->dialog["open"].as<bool>())
            box->dialog.call<void>("close");
    };
    box->listeners.push_back(std::make_unique<Listener>(ok, "click", [close](val) { close(); }));
    box->listeners.push_back(std::make_unique<Listener>(box->dialog, "keydown", [close](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "Enter" || key == " " || key == "Escape") {
            event.call<void>("preventDefault");
            close();
        }
    }));
    // Escape reaches a dialog as a cancel first; the box closes the same way.
    box->listeners.push_back(std::make_unique<Listener>(box->dialog, "cancel", [close](val event) {
        event.call<void>("preventDefault");
        close();
    }));
    box->listeners.push_back(std::make_unique<Listener>(box->dialog, "close", [box](val) {
        // Not from within the box's own listeners, which go with it.
        PostToLoop([box] {
            box->dialog.call<void>("remove");
            box->listeners.clear();
            box->closed();
        });
    }));
    box->dialog.call<void>("showModal");
    ok.call<void>("focus");
}

}  // namespace backend
