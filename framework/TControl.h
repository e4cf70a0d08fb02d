#pragma once

#include "BackendEvents.h"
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

    TControl(TForm& form, const ControlDescription& description);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const ControlDescription& Description() const { return description_; }
    std::string_view Name() const { return description_.name; }
    TForm& Form() const { return form_; }
    // Where the backend reports what happens to the control.
    BackendEvents& Events() const;

    // What assistive technology says for the control (UTF-8, not a window text); announced to
    // it each time, also when it is what it was (a die that shows the same face again).
    void SetAccessibleName(std::u8string_view name);
    void SetAccessibleDescription(std::u8string_view description);

    // Binds a handler to one of the control's events (the form's generated setupUi binds those its
    // .ui file names).
    void Bind(Event event, Handler handler);

    NativeControl& Native() const { return *native_; }

    // Sizes the control to what it shows where its class does so (a label to its caption); again
    // whenever the backend has laid it out anew (BackendEvents::LaidOut).
    virtual void FitToContent() { }

    // Takes the native control its form made for it, which shows the table's first text already.
    void Attach(NativePtr<NativeControl> native);

protected:
    // Before the handlers of a change of the control's text.
    virtual void TextChanged() { }

private:
    friend class BackendEvents;
    // Runs the bound handler, if any, through the application's dispatcher.
    void Fire(Event event);

    const ControlDescription& description_;
    TForm& form_;
    std::array<Handler, 3> handlers_;
    NativePtr<NativeControl> native_;
};
