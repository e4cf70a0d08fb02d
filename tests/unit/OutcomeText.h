#pragma once

#include "RootUpdate.h"

#include <string>

// An outcome as one line of text, as the fixed cases file writes it: "real|x1|x2",
// "complex|re|im", "unchanged" or "fault|message".
inline std::string OutcomeText(const RootsOutcome& outcome)
{
    if (const auto* r = std::get_if<RealRoots>(&outcome))
        return "real|" + r->x1Text + "|" + r->x2Text;
    if (const auto* c = std::get_if<ComplexRoots>(&outcome))
        return "complex|" + c->reText + "|" + c->imText;
    if (const auto* f = std::get_if<Fault>(&outcome))
        return std::string("fault|") + FaultMessage(f->kind);
    return "unchanged";
}
