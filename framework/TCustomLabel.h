#pragma once

#include "TControl.h"

// A text that sizes itself to its caption and takes no focus; the base of TStaticText and
// TLabel.
class TCustomLabel : public TControl {
public:
    using TControl::TControl;

    std::string Caption() const;
    void SetCaption(std::string_view caption);
};
