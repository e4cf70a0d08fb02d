#pragma once

#include <type_traits>

// b^-1 modulo 2^N for an odd b of an unsigned type of N bits (32 or 64). Newton's step
// x := x (2 - b x) doubles the number of correct low bits, and x = b starts with three
// (b b = 1 mod 8), so five steps give 96.
template <class U>
constexpr U ModularInverse(U b)
{
    static_assert(std::is_unsigned_v<U> && sizeof(U) >= sizeof(unsigned), "no promotion to int");
    U x = b;
    for (int i = 0; i < 5; ++i)
        x *= 2 - b * x;
    return x;
}
