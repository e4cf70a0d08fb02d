#pragma once

#include "TControl.h"

// A push button: OnClick on a mouse click, or on Enter (either key) or Space while it has the
// focus, without Ctrl, Alt or Shift.
class TButton : public TControl {
public:
    TButton(TControl* parent, TForm& form, const ControlDescription& description);

    std::string Caption() const;

private:
    std::optional<Event> EventNamed(std::string_view name) const override;
};
