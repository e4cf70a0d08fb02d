/*
 * Inherits all its behaviour; its own type lets ControlAt() check for it.
 */
#pragma once

#include "TCustomLabel.h"

class TStaticText : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};
