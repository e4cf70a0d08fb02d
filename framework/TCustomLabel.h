#pragma once

#include "TControl.h"

// A text that sizes itself to its caption and takes no focus; the base of TStaticText and
// TLabel.
class TCustomLabel : public TControl {
public:
    TCustomLabel(TControl* parent, TForm& form, const ControlDescription& description);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

private:
    std::optional<Event> EventNamed(std::string_view) const override { return std::nullopt; }
};
