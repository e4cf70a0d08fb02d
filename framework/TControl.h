#pragma once

#include "FormDescription.h"
#include "TObject.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NativeControl;  // the backend's widget behind a control
class TForm;

// A control of a form: made from its row in the form's table, owning its backend widget.
class TControl : public TObject {
public:
    using Handler = std::function<void(TObject* sender)>;
    enum class Event { Change, Exit, Click };

    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const ControlDescription& Description() const { return description_; }
    std::string_view Name() const { return description_.name; }

    // What assistive technology says for the control (UTF-8, not a window text); announced to
    // it at once.
    void SetAccessibleName(std::string_view name);
    void SetAccessibleDescription(std::string_view description);

    // Binds an event named in the form's table ("OnChange", ...); false when the control has no
    // such event.
    bool BindEvent(std::string_view event, Handler handler);

    NativeControl& Native() const { return *native_; }

    // Called by the backend when the event happens: runs the bound handler, if any, through the
    // application's dispatch.
    void Fire(Event event);

protected:
    TControl(const ControlDescription& description, std::unique_ptr<NativeControl> native);

    // The events this kind of control has, by their names in the form's table.
    virtual std::optional<Event> EventNamed(std::string_view name) const = 0;

private:
    const ControlDescription& description_;
    std::unique_ptr<NativeControl> native_;
    std::array<Handler, 3> handlers_;
};
