// What every control shares on every backend: its native control with its first text, its
// accessible texts, its events and their dispatch.
#include "TControl.h"

#include "Backend.h"

TControl::TControl(TForm& form, Dispatcher& dispatcher, const ControlDescription& description)
    : description_(description)
    , form_(form)
    , dispatcher_(dispatcher)
{
}

TControl::~TControl() { dispatcher_.ForgetDeferred(*this); }

void TControl::Attach(NativePtr<NativeControl> native)
{
    // Before the control holds it: the change an edit reports for its first text reaches no one.
    if (!description_.text.empty())
        backend::SetControlText(*native, description_.text);
    native_ = std::move(native);
    FitToContent();
}

void TControl::SetAccessibleName(std::u8string_view name)
{
    backend::SetAccessibleName(dispatcher_.Native(), *native_, name);
}

void TControl::SetAccessibleDescription(std::u8string_view description)
{
    backend::SetAccessibleDescription(dispatcher_.Native(), *native_, description);
}

void TControl::Bind(Event event, Handler handler) { handlers_[static_cast<std::size_t>(event)] = std::move(handler); }

void TControl::Fire(Event event)
{
    if (native_ == nullptr)
        return;
    if (event == Event::Change)
        TextChanged();
    const Handler& handler = handlers_[static_cast<std::size_t>(event)];
    if (handler)
        dispatcher_.Dispatch(*this, handler);
}
