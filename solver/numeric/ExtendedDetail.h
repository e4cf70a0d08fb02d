#pragma once

#include <cstdint>

// What Extended's inline functions share with Extended.cpp, not for use outside the type.
namespace extended_detail {

constexpr std::uint64_t kHalf = 1ULL << 63;  // one half of the last place, in a fraction word

// Round to nearest, ties to even, of sig and the bits below it as a fraction word: 1 (up) when
// the fraction is above one half, or exactly one half with an odd last bit; else 0. Without a
// branch, as the data decide.
constexpr std::uint64_t roundsUp(std::uint64_t sig, std::uint64_t fraction)
{
    return static_cast<std::uint64_t>(fraction > kHalf) | (static_cast<std::uint64_t>(fraction == kHalf) & sig);
}

}  // namespace extended_detail
