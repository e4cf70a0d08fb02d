#pragma once

#include "TControl.h"

// A single-line edit field. OnChange on every change of its text; OnExit when the focus moves
// from it to another control of the same window. Focus from the keyboard or at start selects
// the whole text; a mouse click places the caret. An inserted text is kept up to its first line
// break; there is no length limit.
class TEdit : public TControl {
public:
    using TControl::TControl;

    // Read from the native field once after each change: an update reads all three
    // coefficients, of which a keystroke changed one, and a field may hold megabytes.
    const std::string& Text() const;
    void SetText(std::string_view text);
    void Clear() { SetText({}); }

private:
    void TextChanged() override { text_.reset(); }

    mutable std::optional<std::string> text_;
};
