#pragma once

#include "Extended.h"

#include <array>
#include <cstdint>

namespace powers_of_ten {

// 5^n as a big integer in 32-bit limbs, raised step by step, from which the extended value
// nearest to 10^n = 5^n * 2^n is read: the top 64 bits of 5^n, rounded to nearest even on the
// bits below. Used at compile time only; 5^4608 < 2^10701 fits the limbs.
class PowerOfFive {
public:
    constexpr void raiseTo(int target)
    {
        for (; n_ < target;) {
            const int step = target - n_ < 13 ? target - n_ : 13;  // 5^13 < 2^32
            std::uint64_t factor = 1;
            for (int i = 0; i < step; ++i)
                factor *= 5;
            std::uint64_t carry = 0;
            for (int i = 0; i < used_; ++i) {
                const std::uint64_t t = limbs_[i] * factor + carry;
                limbs_[i] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            if (carry != 0)
                limbs_[used_++] = static_cast<std::uint32_t>(carry);
            n_ += step;
        }
    }

    constexpr Extended nearestPowerOfTen() const
    {
        const int length = bitLength();
        std::uint64_t sig = 0;  // below 64 bits long, the missing low bits read as zeros
        for (int i = length - 1; i >= length - 64; --i)
            sig = (sig << 1) | (bit(i) ? 1 : 0);
        int exponent = length - 1 + n_;  // of the leading bit
        const int roundBit = length - 65;
        if (bit(roundBit) && (stickyBelow(roundBit) || (sig & 1) != 0)) {
            if (++sig == 0) {
                sig = Extended::kIntegerBit;
                ++exponent;
            }
        }
        return Extended::fromFields(false, exponent + Extended::kBias, sig);
    }

private:
    constexpr int bitLength() const
    {
        int top = 32;
        while ((limbs_[used_ - 1] >> (top - 1)) == 0)
            --top;
        return (used_ - 1) * 32 + top;
    }
    constexpr bool bit(int i) const { return i >= 0 && ((limbs_[i / 32] >> (i % 32)) & 1) != 0; }
    constexpr bool stickyBelow(int i) const
    {
        for (int limb = 0; limb < i / 32; ++limb)
            if (limbs_[limb] != 0)
                return true;
        return i > 0 && (limbs_[i / 32] & ((1U << (i % 32)) - 1)) != 0;
    }

    std::array<std::uint32_t, 336> limbs_{1};
    int used_ = 1;
    int n_ = 0;
};

template <int Step, int Count>
consteval std::array<Extended, Count> table()
{
    PowerOfFive power;
    std::array<Extended, Count> t{};
    for (int i = 0; i < Count; ++i) {
        power.raiseTo(i * Step);
        t[i] = power.nearestPowerOfTen();
    }
    return t;
}

// Index i holds 10^i, 10^(32 i) and 10^(512 i) respectively; index 0 of middle and large is
// never used.
inline constexpr auto kSmall = table<1, 32>();
inline constexpr auto kMiddle = table<32, 16>();
inline constexpr auto kLarge = table<512, 10>();

}  // namespace powers_of_ten

// value * 10^m, applied as up to three table factors (multiplications for m > 0, divisions for
// m < 0), each rounded. Scale exponents of 5120 and more give +infinity, of -5120 and less +0,
// however far beyond.
Extended Scale(Extended value, std::int64_t m);
