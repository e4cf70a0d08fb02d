#pragma once

#include "RootUpdate.h"

#include <string_view>

// The yardstick for UpdateRoots: the x87 (long double) doing the core's own steps, the digit
// loop, the three scale factors, the formula and the digit image of the roots, with its fault
// flags tested once, after the roots.
RootsOutcome X87UpdateRoots(std::string_view textA, std::string_view textB, std::string_view textC);

// The coefficient reading alone, the same way; false for a text that is not a number.
bool X87TextToReal(std::string_view text, long double& value);
