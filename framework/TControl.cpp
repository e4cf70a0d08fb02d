// What every control shares on every backend: its native control with its first text, its
// accessible texts, its events and their dispatch.
#include "TControl.h"

#include "Backend.h"
#include "TForm.h"

TControl::TControl(TForm& form, const ControlDescription& description)
    : description_(description)
    , form_(form)
{
}

TControl::~TControl()
{
    Events().Forget(*this);
    Events().Handlers().ForgetDeferred(*this);
}

BackendEvents& TControl::Events() const { return form_.Owner().events; }

void TControl::Attach(NativePtr<NativeControl> native)
{
    native_ = std::move(native);
    FitToContent();
}

// Announced every time: the backend's platform may compare with what it had.
void TControl::SetAccessibleName(std::u8string_view name)
{
    NativeApplication& app = form_.Owner().native;
    backend::SetAccessibleName(app, *native_, name);
    backend::Announce(app, *native_, backend::Accessible::Name, name);
}

void TControl::SetAccessibleDescription(std::u8string_view description)
{
    NativeApplication& app = form_.Owner().native;
    backend::SetAccessibleDescription(app, *native_, description);
    backend::Announce(app, *native_, backend::Accessible::Description, description);
}

void TControl::Bind(Event event, Handler handler) { handlers_[static_cast<std::size_t>(event)] = std::move(handler); }

void TControl::Fire(Event event)
{
    if (event == Event::Change)
        TextChanged();
    const Handler& handler = handlers_[static_cast<std::size_t>(event)];
    if (handler)
        Events().Handlers().Dispatch(*this, handler);
}
