// The events each kind of control has, by their names in the form's table.
#include "TButton.h"
#include "TEdit.h"

std::optional<TControl::Event> TEdit::EventNamed(std::string_view name) const
{
    if (name == "OnChange")
        return Event::Change;
    if (name == "OnExit")
        return Event::Exit;
    return std::nullopt;
}

std::optional<TControl::Event> TButton::EventNamed(std::string_view name) const
{
    return name == "OnClick" ? std::optional(Event::Click) : std::nullopt;
}
