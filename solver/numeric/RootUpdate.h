#pragma once

#include "FaultKind.h"

#include <string>
#include <string_view>
#include <variant>

// The outcome of recomputing the roots from the three coefficient texts.
struct Unchanged { };
struct RealRoots {
    std::string x1Text;
    std::string x2Text;
};
struct ComplexRoots {
    std::string reText;
    std::string imText;
};
struct Fault {
    FaultKind kind;
};
using RootsOutcome = std::variant<Unchanged, RealRoots, ComplexRoots, Fault>;

// Solves a*x^2 + b*x + c = 0 from the texts of a, b and c. A text that is not a number leaves
// the display unchanged; the first floating-point fault ends the update.
RootsOutcome UpdateRoots(std::string_view textA, std::string_view textB, std::string_view textC);
