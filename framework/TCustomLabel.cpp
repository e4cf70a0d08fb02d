#include "TCustomLabel.h"

#include "Backend.h"

std::string TCustomLabel::Caption() const { return backend::ControlText(Native()); }

void TCustomLabel::SetCaption(std::string_view caption)
{
    backend::SetControlText(Native(), caption);
    FitToContent();
}

// A label's caption sizes it; an empty one keeps its designed size.
void TCustomLabel::FitToContent()
{
    if (Caption().empty())
        backend::SetDesignedSize(Native(), Description());
    else
        backend::FitToCaption(Native());
}
