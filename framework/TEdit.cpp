/*
 * Caches the native field's text until a Change event resets it.
 */
#include "TEdit.h"

#include "Backend.h"

const std::string& TEdit::Text() const
{
    // An empty text counts as cached too.
    if (!text_)
        text_ = backend::ControlText(Native());
    return *text_;
}
void TEdit::SetText(std::string_view text) { backend::SetControlText(Native(), text); }
