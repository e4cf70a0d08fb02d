#pragma once

#include "TControl.h"

// A single-line edit field. OnChange on every change of its text; OnExit when the focus moves
// from it to another control of the same window. Focus from the keyboard or at start selects
// the whole text; a mouse click places the caret. An inserted text is kept up to its first line
// break; there is no length limit.
class TEdit : public TControl {
public:
    using TControl::TControl;

    std::string Text() const;
    void SetText(std::string_view text);
    void Clear() { SetText({}); }
    void SelectAll();
};
