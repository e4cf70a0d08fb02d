#pragma once

#include "Dispatcher.h"
#include "FormDescription.h"
#include "Native.h"
#include "TObject.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class TForm;

// A control of a form: made from its row in the form's table, owning its backend widget. Its form
// makes it and then its native control (TForm.cpp); until then it takes no event.
class TControl : public TObject {
public:
    using Handler = Dispatcher::Handler;
    enum class Event { Change, Exit, Click };

    TControl(TForm& form, Dispatcher& dispatcher, const ControlDescription& description);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const ControlDescription& Description() const { return description_; }
    std::string_view Name() const { return description_.name; }
    TForm& Form() const { return form_; }
    Dispatcher& Events() const { return dispatcher_; }

    // What assistive technology says for the control (UTF-8, not a window text); announced to
    // it at once.
    void SetAccessibleName(std::u8string_view name);
    void SetAccessibleDescription(std::u8string_view description);

    // Binds a handler to one of the control's events (the form's generated setupUi binds those its
    // .ui file names).
    void Bind(Event event, Handler handler);

    NativeControl& Native() const { return *native_; }

    // Called by the backend when the event happens: runs the bound handler, if any, through the
    // application's dispatch.
    void Fire(Event event);

    // Sizes the control to what it shows where its class does so (a label to its caption); the
    // backend calls it again after laying the control out anew.
    virtual void FitToContent() { }

    // Takes the native control its form made for it, with the table's first text set on it (no
    // change is reported for that text).
    void Attach(NativePtr<NativeControl> native);

protected:
    // Before the handlers of a change of the control's text.
    virtual void TextChanged() { }

private:
    const ControlDescription& description_;
    TForm& form_;
    Dispatcher& dispatcher_;
    std::array<Handler, 3> handlers_;
    NativePtr<NativeControl> native_;
};
