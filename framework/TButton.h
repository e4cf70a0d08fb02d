#pragma once

#include "TControl.h"

// A push button: OnClick on a mouse click, or on Enter (either key) or Space while it has the
// focus, without Ctrl, Alt or Shift.
class TButton : public TControl {
public:
    using TControl::TControl;

    std::string Caption() const;
};
