/*
 * Adds only a distinct type to the caption text it inherits.
 */
#pragma once

#include "TCustomLabel.h"

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};
