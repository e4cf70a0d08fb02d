// A form as the page's window: a <div> that is the client area the desktop's frame would leave,
// at the window's designed place where the viewport allows (moved as on a screen otherwise, and
// scaled down to fit when it is larger; on a phone scaled to the viewport's width), with the
// caption as the page's title and its heading. Tab and Shift+Tab move the focus in the table's
// order, round in a circle, as in a desktop window; a click on what takes no focus moves none.
#include "Backend.h"
#include "FocusRules.h"
#include "Placement.h"
#include "TControl.h"
#include "TForm.h"
#include "WebNative.h"

#include <algorithm>

namespace {

// The classic Windows frame the forms were designed in, which the page leaves out: the borders
// and, at the top, the caption bar.
constexpr int kFrameSide = 4, kFrameTop = 23, kFrameBottom = 4;
// A phone: a touch screen less than about twice as wide as the window (2¼ times its outer width).
constexpr double kPhoneWidths = 2.25;

// The input that passes the form's gate first: keys, mouse buttons and the texts of input
// methods, pastes and drops.
constexpr const char* kGatedInput[] = {"keydown", "mousedown", "beforeinput", "drop"};

InputKind inputOf(const val& event)
{
    const std::string type = event["type"].as<std::string>();
    if (type == "keydown")
        return event["key"].as<std::string>() == "Tab" ? InputKind::NavigationKey : InputKind::Key;
    return type == "mousedown" ? InputKind::PointerPress : InputKind::Text;
}

}  // namespace

NativeForm::NativeForm(NativeApplication& app, TForm& form, val element)
    : app(app)
    , form(form)
    , element(std::move(element))
    , resized_(std::make_unique<Listener>(val::global("window"), "resize",
          [this](val) {
              if (shown)
                  place();
          }))
    // A click on what takes no focus (a text, a panel, the window's background) moves none.
    , pressed_(std::make_unique<Listener>(this->element, "mousedown", [this](val event) {
        const NativeControl* pressed = ControlOf(this->app, event["target"]);
        if (pressed == nullptr || !TakesFocus(pressed->control.Description().kind))
            event.call<void>("preventDefault");
    }))
{
    // Before any listener of the form's elements.
    for (const char* type : kGatedInput)
        gate_.push_back(std::make_unique<Listener>(
            this->element, type,
            [this](val event) {
                if (!this->form.Events().InputMayPass(inputOf(event))) {
                    event.call<void>("preventDefault");
                    event.call<void>("stopImmediatePropagation");
                }
            },
            ListenFor{.capture = true}));
}

NativeForm::~NativeForm() { element.call<void>("remove"); }

void NativeForm::place()
{
    const Rect design = form.Description().bounds;
    const val window = val::global("window");
    const int width = window["innerWidth"].as<int>(), height = window["innerHeight"].as<int>();
    const Rect placed = PlaceOnScreen(design, {0, 0, width, height});
    const int clientWidth = design.width - 2 * kFrameSide, clientHeight = design.height - kFrameTop - kFrameBottom;
    const double fit = std::min(static_cast<double>(width) / clientWidth, static_cast<double>(height) / clientHeight);
    const bool phone = window.call<val>("matchMedia", val("(pointer: coarse)"))["matches"].as<bool>()
        && width < kPhoneWidths * design.width;
    // A window larger than the viewport sits at its left and top edge, scaled to fit; on a phone
    // the window is as large as the screen allows, at its top, its proportions kept.
    scale = phone ? fit : std::min(1.0, fit);
    const auto inside = [this](int position, int size, int area) {
        return std::max(0.0, std::min(static_cast<double>(position), area - size * scale));
    };
    val style = element["style"];
    style.set("left",
        CssPixels(phone ? (width - clientWidth * scale) / 2 : inside(placed.left + kFrameSide, clientWidth, width)));
    style.set("top", CssPixels(phone ? 0 : inside(placed.top + kFrameTop, clientHeight, height)));
    style.set("width", CssPixels(clientWidth));
    style.set("height", CssPixels(clientHeight));
    style.set("transform", ScaleTransform(scale));
}

namespace backend {

NativePtr<NativeForm> CreateForm(NativeApplication& app, TForm& form)
{
    const FormDescription& d = form.Description();
    val document = val::global("document");
    val element = document.call<val>("createElement", val("div"));
    element.set("className", "form");
    val style = element["style"];
    ApplyFont(style, d.font);
    style.set("visibility", "hidden");
    document.set("title", ToJsString(d.caption));
    val heading = document.call<val>("querySelector", val("h1"));
    if (!heading.isNull())
        heading.set("textContent", ToJsString(d.caption));
    PageRoot().call<void>("prepend", element);
    auto native = NativePtr<NativeForm>(new NativeForm(app, form, element));
    native->place();
    return native;
}

void SetTabOrder(NativeForm& form, std::span<TControl* const> order)
{
    for (TControl* control : order) {
        const val element = control->Native().element;
        // The browser's own Tab would leave the page after the last control.
        auto listener = std::make_unique<Listener>(
            element, "keydown",
            [&form, control](val event) {
                if (event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>())
                    return;
                event.call<void>("preventDefault");
                TControl& next = NextInTabOrder(form.form.TabOrder(), *control,
                    event["shiftKey"].as<bool>() ? TabDirection::Backward : TabDirection::Forward);
                next.Native().element.call<void>("focus");
            },
            ListenFor{.keys = {"Tab"}});
        form.tabListeners.push_back(std::move(listener));
    }
}

void ShowForm(NativeForm& form)
{
    form.shown = true;
    form.place();
    form.element["style"].set("visibility", "visible");
}

}  // namespace backend
