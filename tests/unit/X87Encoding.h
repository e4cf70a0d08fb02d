#pragma once

// The extended format as the x87's long double holds it (x86 with glibc): the significand in
// bytes 0 to 7, the sign and the biased exponent in bytes 8 and 9, padding after. The tests'
// reference and the benchmark's x87 steps convert through these alone.
#include "Extended.h"

#include <cstdint>
#include <cstring>

inline long double toHardware(Extended x)
{
    long double h;
    std::memset(&h, 0, sizeof h);
    const std::uint64_t sig = x.significand();
    const std::uint16_t se = x.signExponent();
    std::memcpy(reinterpret_cast<char*>(&h), &sig, 8);
    std::memcpy(reinterpret_cast<char*>(&h) + 8, &se, 2);
    return h;
}

inline std::uint16_t signExponentOf(long double h)
{
    std::uint16_t se = 0;
    std::memcpy(&se, reinterpret_cast<const char*>(&h) + 8, 2);
    return se;
}

inline Extended fromHardware(long double h)
{
    std::uint64_t sig = 0;
    std::memcpy(&sig, reinterpret_cast<const char*>(&h), 8);
    return Extended::fromEncoding(signExponentOf(h), sig).value();
}
