#pragma once

#include "TControl.h"

// A panel with a raised bevel; its background colour comes from the form, and its texts are
// black on it whatever the desktop's theme.
class TPanel : public TControl {
public:
    using TControl::TControl;
};
