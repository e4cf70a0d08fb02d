// An edit field over the browser's own <input>: every editing behaviour of the platform comes
// with it. Added here: no length limit, OnChange on every change (the program's own too), the
// selection of the whole text, and the line-break rule on every path a text is inserted by (the
// browser would turn a pasted line break into a blank; beforeinput still carries it).
#include "Backend.h"
#include "LineBreak.h"
#include "TControl.h"
#include "WebNative.h"

namespace {

// Where beforeinput carries the text to insert: in its data, or for a paste or a drop in its
// data transfer.
val insertedText(const val& event)
{
    const val data = event["data"];
    if (data.isString())
        return data;
    const val transfer = event["dataTransfer"];
    return transfer.isNull() || transfer.isUndefined() ? val::null() : transfer.call<val>("getData", val("text/plain"));
}

class Edit : public NativeControl {
public:
    Edit(NativeApplication& app, TControl& control, val element)
        : NativeControl(app, control, std::move(element))
    {
        listen("input", [this](val) { this->control.Events().Changed(this->control); });
        listen("beforeinput", [](val event) {
            const val text = insertedText(event);
            if (!text.isString())
                return;
            const std::u16string whole = text.as<std::u16string>();
            const std::u16string_view first = FirstLine(whole);
            if (first.size() == whole.size())
                return;
            event.call<void>("preventDefault");
            // Through the editor, so that undo takes it back as one step; its own beforeinput
            // carries no line break.
            if (!first.empty())
                val::global("document").call<void>("execCommand", val("insertText"), false, val(std::u16string(first)));
        });
    }

    std::string text() const override { return FromJsString(element["value"]); }

    void setText(std::string_view text) override
    {
        element.set("value", ToJsString(text));
        control.Events().Changed(control);
    }

    void selectAll() override { element.call<void>("select"); }
};

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateEdit(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    val element = CreateDesigned("input", control.Description(), form, parent);
    element.set("type", "text");
    element.set("spellcheck", false);
    element.call<void>("setAttribute", val("autocomplete"), val("off"));
    element.set("value", ToJsString(control.Description().text));
    return NativePtr<NativeControl>(new Edit(app, control, element));
}

}  // namespace backend
