// What every control shares on every backend: its native control made from its row, its
// accessible texts, its events by name, and their dispatch.
#include "TControl.h"

#include "Backend.h"
#include "TApplication.h"
#include "TButton.h"
#include "TCustomLabel.h"
#include "TEdit.h"

namespace {

std::optional<TControl::Event> eventNamed(ControlClass kind, std::string_view name)
{
#define CONTROL_CLASS(cls, k, focusable)
#define CONTROL_EVENT(k, eventName, event)                                                                             \
    if (kind == ControlClass::k && name == #eventName)                                                                 \
        return TControl::Event::event;
#include "ControlClasses.def"
#undef CONTROL_CLASS
#undef CONTROL_EVENT
    return std::nullopt;
}

}  // namespace

TControl::TControl(TControl* parent, TForm& form, const ControlDescription& description)
    : description_(description)
    , form_(form)
    , native_(backend::CreateControl(*this, form, parent))
{
}

TControl::~TControl()
{
    if (Application != nullptr)
        Application->ForgetDeferred(*this);
}

void TControl::SetAccessibleName(std::u8string_view name) { backend::SetAccessibleName(*native_, name); }

void TControl::SetAccessibleDescription(std::u8string_view description)
{
    backend::SetAccessibleDescription(*native_, description);
}

bool TControl::BindEvent(std::string_view event, Handler handler)
{
    const std::optional<Event> e = eventNamed(description_.kind, event);
    if (!e)
        return false;
    handlers_[static_cast<std::size_t>(*e)] = std::move(handler);
    return true;
}

void TControl::Fire(Event event)
{
    if (event == Event::Change)
        TextChanged();
    const Handler& handler = handlers_[static_cast<std::size_t>(event)];
    if (handler)
        Application->Dispatch(*this, handler);
}

const std::string& TEdit::Text() const
{
    if (!text_)
        text_ = backend::ControlText(Native());
    return *text_;
}
void TEdit::SetText(std::string_view text) { backend::SetControlText(Native(), text); }

std::string TCustomLabel::Caption() const { return backend::ControlText(Native()); }
void TCustomLabel::SetCaption(std::string_view caption) { backend::SetControlText(Native(), caption); }

std::string TButton::Caption() const { return backend::ControlText(Native()); }
