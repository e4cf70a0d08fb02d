/*
 * Keeps one handler slot per event kind, so a second binding replaces the first and an empty slot
 * fires nothing.
 */
#include "TControl.h"

#include "TApplication.h"

bool TControl::BindEvent(std::string_view event, Handler handler)
{
    const std::optional<Event> e = EventNamed(event);
    if (!e)
        return false;
    handlers_[static_cast<std::size_t>(*e)] = std::move(handler);
    return true;
}

void TControl::Fire(Event event)
{
    const Handler& handler = handlers_[static_cast<std::size_t>(event)];
    if (handler)
        Application->Dispatch(handler, this);
}
