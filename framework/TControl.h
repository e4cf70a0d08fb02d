#pragma once

#include "FormDescription.h"
#include "Native.h"
#include "TObject.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TForm;

// A control of a form: made from its row in the form's table, owning its backend widget.
class TControl : public TObject {
public:
    using Handler = std::function<void(TObject* sender)>;
    enum class Event { Change, Exit, Click };

    TControl(TControl* parent, TForm& form, const ControlDescription& description);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const ControlDescription& Description() const { return description_; }
    std::string_view Name() const { return description_.name; }
    TForm& Form() const { return form_; }

    // What assistive technology says for the control (UTF-8, not a window text); announced to
    // it at once.
    void SetAccessibleName(std::u8string_view name);
    void SetAccessibleDescription(std::u8string_view description);

    // Binds an event named in the form's table ("OnChange", ...); false when the control has no
    // such event.
    bool BindEvent(std::string_view event, Handler handler);

    NativeControl& Native() const { return *native_; }

    // Called by the backend when the event happens: runs the bound handler, if any, through the
    // application's dispatch.
    void Fire(Event event);

protected:
    // Before the handlers of a change of the control's text.
    virtual void TextChanged() { }

private:
    const ControlDescription& description_;
    TForm& form_;
    std::array<Handler, 3> handlers_;  // before the native control, which may report a change
    NativePtr<NativeControl> native_;
};
