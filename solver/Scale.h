#pragma once

#include "Extended.h"

#include <array>
#include <cstdint>

namespace powers_of_ten {

// The extended value nearest to 10^n, for 0 <= n <= 4608. 10^n = 5^n * 2^n, and 5^n is built
// exactly as a big integer in 32-bit limbs; its top 64 bits, rounded to nearest even on the
// bits below, are the significand. Evaluated at compile time only.
consteval Extended nearest(int n)
{
    // 5^4608 < 2^10701, so 336 limbs hold every power used here.
    std::array<std::uint32_t, 336> limbs{1};
    int used = 1;
    for (int left = n; left > 0;) {
        const int step = left < 13 ? left : 13;  // 5^13 < 2^32
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= 5;
        std::uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const std::uint64_t t = limbs[i] * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            limbs[used++] = static_cast<std::uint32_t>(carry);
        left -= step;
    }
    int topLimbBits = 32;
    while ((limbs[used - 1] >> (topLimbBits - 1)) == 0)
        --topLimbBits;
    const int bitLength = (used - 1) * 32 + topLimbBits;
    auto bit = [&](int i) { return i >= 0 && ((limbs[i / 32] >> (i % 32)) & 1) != 0; };

    std::uint64_t sig = 0;  // below 64 bits long, the missing low bits read as zeros
    for (int i = bitLength - 1; i >= bitLength - 64; --i)
        sig = (sig << 1) | (bit(i) ? 1 : 0);
    const int roundBit = bitLength - 65;
    bool sticky = false;
    for (int i = 0; i < roundBit; ++i)
        sticky = sticky || bit(i);
    int exponent = bitLength - 1 + n;  // of the leading bit
    if (bit(roundBit) && (sticky || (sig & 1) != 0)) {
        if (++sig == 0) {
            sig = 1ULL << 63;
            ++exponent;
        }
    }
    return Extended::fromBits(static_cast<std::uint16_t>(exponent + Extended::kBias), sig);
}

template <int First, int Step, int Count>
consteval std::array<Extended, Count> table()
{
    std::array<Extended, Count> t{};
    for (int i = 0; i < Count; ++i)
        t[i] = nearest(First + i * Step);
    return t;
}

// Index i holds 10^i, 10^(32 i) and 10^(512 i) respectively; index 0 of middle and large is
// never used.
inline constexpr auto kSmall = table<0, 1, 32>();
inline constexpr auto kMiddle = table<0, 32, 16>();
inline constexpr auto kLarge = table<0, 512, 10>();

}  // namespace powers_of_ten

// value * 10^m, applied as up to three table factors (multiplications for m > 0, divisions for
// m < 0), each rounded. Scale exponents of 5120 and more give +infinity, of -5120 and less +0.
Extended Scale(Extended value, std::int32_t m);
