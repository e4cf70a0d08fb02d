#pragma once

#include "Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

// 0 when the whole text was a number, else the 1-based position of the first character that
// does not fit (the end of the text counting as position length + 1).
using ErrorPosition = std::int32_t;

struct TextToRealResult {
    Extended value;  // with an error: the unscaled, unsigned mantissa read before it
    ErrorPosition errorPosition = 0;
};

// Reads a coefficient text byte by byte, independent of locale: leading blanks, an optional
// sign, digits with an optional ".", an optional exponent "E"/"e" with optional sign, and
// nothing after. Faults only on overflow.
TextToRealResult TextToReal(std::string_view text);

// Writes a value right-aligned in a field of the given width with the given number of
// decimals, from an 18-digit decimal image rounded half up; from 2^120 on in a short
// scientific form. Width is capped at 255, decimals at 216.
std::string RealToFixedText(Extended value, int width, int decimals);
