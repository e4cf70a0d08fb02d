#pragma once

#include <bit>
#include <cstdint>

// The 80-bit extended format in software: sign, 15-bit biased exponent and a 64-bit significand
// with an explicit integer bit. Every operation rounds to nearest even. Invalid operations,
// divisions by zero and overflows throw FloatingPointFault; underflow passes silently.
class Extended {
public:
    static constexpr int kBias = 16383;
    static constexpr int kMaxBiasedExponent = 0x7FFF;

    constexpr Extended() = default;

    // From a canonical encoding: the integer bit is set exactly when the exponent is nonzero.
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        Extended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }

    // Exact: every 64-bit unsigned integer fits the significand.
    static constexpr Extended fromInteger(std::uint64_t n)
    {
        if (n == 0)
            return {};
        const int shift = std::countl_zero(n);
        return fromBits(static_cast<std::uint16_t>(kBias + 63 - shift), n << shift);
    }

    // Exact widening; a signalling NaN is an invalid operation.
    static Extended fromDouble(double d);

    // Rounds to the nearest double (ties to even); a result beyond the double range overflows.
    double toDouble() const;

    // Rounds a value from 0 up to 2^64 - 0.5 to the nearest integer, ties to even.
    std::uint64_t roundToInteger() const;

    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }
    constexpr bool signBit() const { return (signExponent_ >> 15) != 0; }
    constexpr int biasedExponent() const { return signExponent_ & kMaxBiasedExponent; }

    constexpr bool isNaN() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) != 0; }
    constexpr bool isInfinite() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) == 0; }
    constexpr bool isZero() const { return significand_ == 0 && biasedExponent() == 0; }

    // The unbiased exponent b of a finite nonzero value f * 2^b with 1 <= f < 2.
    int binaryExponent() const;

    Extended operator-() const { return fromBits(signExponent_ ^ 0x8000, significand_); }
    Extended abs() const { return fromBits(signExponent_ & 0x7FFF, significand_); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended sqrt(Extended a);

    // Ordered comparisons; +0 equals -0 and a NaN compares false with everything.
    friend bool operator<(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b);

private:
    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};
