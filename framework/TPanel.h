#pragma once

#include "TControl.h"

// A panel with a raised bevel; its background colour comes from the form, and its texts are
// black on it whatever the desktop's theme.
class TPanel : public TControl {
public:
    TPanel(TControl* parent, TForm& form, const ControlDescription& description);

private:
    std::optional<Event> EventNamed(std::string_view) const override { return std::nullopt; }
};
