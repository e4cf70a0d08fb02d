// The application over the page: the title from the page's address, a loop that is the
// browser's own (Run returns and the page keeps the program alive), posted work, and the gate
// that lets input reach a form only after the work an earlier event left behind.
#include "Backend.h"
#include "TApplication.h"
#include "WebNative.h"

#include <emscripten/emscripten.h>

namespace {

NativeApplication* application = nullptr;

// The input that passes TApplication::InputMayPass first: keys, mouse buttons and the texts of
// input methods, pastes and drops, on their way to a form.
constexpr const char* kGatedInput[] = {"keydown", "mousedown", "beforeinput", "drop"};

}  // namespace

NativeApplication::NativeApplication()
    : announcer(val::global("document").call<val>("createElement", val("div")))
{
    application = this;
    announcer.set("className", "announcer");
    announcer.call<void>("setAttribute", val("aria-live"), val("polite"));
    PageRoot().call<void>("append", announcer);
    const val window = val::global("window");
    for (const char* type : kGatedInput)
        gate_.push_back(std::make_unique<Listener>(
            window, type,
            [](val event) {
                if (Application != nullptr && !Application->InputMayPass()) {
                    event.call<void>("preventDefault");
                    event.call<void>("stopImmediatePropagation");
                }
            },
            ListenFor{.capture = true, .within = ".form"}));
}

NativeApplication& TheApplication() { return *application; }

val PageRoot()
{
    const val document = val::global("document");
    const val main = document.call<val>("querySelector", val("main"));
    return main.isNull() ? document["body"] : main;
}

NativeControl* ControlOf(const val& element)
{
    for (NativeControl* control : application->controls)
        if (control->element.strictlyEquals(element))
            return control;
    return nullptr;
}

void Announce(const val& text)
{
    // Each announcement a node of its own, so that a screen reader reads both of two changes
    // made together; the oldest go.
    val node = val::global("document").call<val>("createElement", val("div"));
    node.set("textContent", text);
    application->announcer.call<void>("append", node);
    while (application->announcer["childElementCount"].as<int>() > 4)
        application->announcer["firstElementChild"].call<void>("remove");
}

namespace backend {

NativePtr<NativeApplication> CreateApplication(int&, char**)
{
    return NativePtr<NativeApplication>(new NativeApplication);
}

// The page's file name stands for the program's: the last segment of the address's path,
// percent-decoded, or the folder's name for an address that ends in "/".
std::string ExecutablePath(const NativeApplication&) { return FromJsString(val::module_property("pageName")()); }

void SetDesktopFileName(NativeApplication&, std::string_view) { }

int RunLoop(NativeApplication&)
{
    // Leaves the program's start without unwinding it: the application object and its forms
    // stay where they are, and the browser's loop delivers the events. (The programs' start is
    // built without exceptions, so the unwinding passes it by.)
    emscripten_exit_with_live_runtime();
    return 0;
}

void Post(NativeApplication&, std::function<void()> work) { PostToLoop(std::move(work)); }

TControl* FocusedControl(const NativeApplication&)
{
    NativeControl* control = ControlOf(val::global("document")["activeElement"]);
    return control != nullptr ? &control->control : nullptr;
}

}  // namespace backend

void NativeDeleter::operator()(NativeApplication* native) const { delete native; }
void NativeDeleter::operator()(NativeForm* native) const { delete native; }
void NativeDeleter::operator()(NativeControl* native) const { delete native; }
