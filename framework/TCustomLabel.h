#pragma once

#include "TControl.h"

// A text that sizes itself to its caption (an empty caption keeps the designed size) and takes no
// focus; the base of TStaticText and TLabel.
class TCustomLabel : public TControl {
public:
    using TControl::TControl;

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    void FitToContent() override;
};
