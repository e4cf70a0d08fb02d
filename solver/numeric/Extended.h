#pragma once

#include "ExtendedDetail.h"

#include <bit>
#include <cstdint>
#include <optional>

// The 80-bit extended format in software: sign, 15-bit biased exponent and a 64-bit significand
// with an explicit integer bit. Every operation rounds to nearest even. Invalid operations,
// divisions by zero and overflows throw FloatingPointFault; underflow passes silently.
class Extended {
public:
    static constexpr int kBias = 16383;
    static constexpr int kMaxBiasedExponent = 0x7FFF;  // infinities and NaNs
    static constexpr std::uint16_t kSignBit = 0x8000;  // in the sign-and-exponent word
    static constexpr std::uint64_t kIntegerBit = 1ULL << 63;  // of the significand
    static constexpr std::uint64_t kQuietBit = 1ULL << 62;  // of a NaN's significand

    constexpr Extended() = default;

    // From an encoding made outside the type (a test's, the fuzzer's, a file's): nothing unless
    // it is canonical, the integer bit set exactly when the exponent is nonzero. (The x87's
    // unnormals, pseudo-denormals, pseudo-infinities and pseudo-NaNs are no values of this type;
    // the operations rely on the rule and do not check it.)
    static constexpr std::optional<Extended> fromEncoding(std::uint16_t signExponent, std::uint64_t significand)
    {
        if (((significand & kIntegerBit) != 0) != ((signExponent & kMaxBiasedExponent) != 0))
            return std::nullopt;
        return fromBits(signExponent, significand);
    }
    // From the three fields of a canonical encoding; biasedExponent is 0 to kMaxBiasedExponent.
    static constexpr Extended fromFields(bool sign, int biasedExponent, std::uint64_t significand)
    {
        return fromBits(static_cast<std::uint16_t>((sign ? kSignBit : 0) | biasedExponent), significand);
    }

    static constexpr Extended zero(bool sign = false) { return fromFields(sign, 0, 0); }
    static constexpr Extended infinity(bool sign = false) { return fromFields(sign, kMaxBiasedExponent, kIntegerBit); }

    // Exact: every 64-bit unsigned integer fits the significand.
    static constexpr Extended fromInteger(std::uint64_t n)
    {
        if (n == 0)
            return {};
        const int shift = std::countl_zero(n);
        return fromFields(false, kBias + 63 - shift, n << shift);
    }

    // Exact widening; a signalling NaN is an invalid operation. Normal doubles here, the rest
    // out of line.
    static Extended fromDouble(double d)
    {
        const DoubleFields f = DoubleFields::of(d);
        if (f.biasedExponent == 0 || f.biasedExponent == DoubleFields::kMaxBiasedExponent)
            return fromOtherDouble(d);
        return fromFields(f.sign, f.biasedExponent - DoubleFields::kBias + kBias, kIntegerBit | (f.fraction << 11));
    }

    // Rounds to the nearest double (ties to even); a result beyond the double range overflows.
    // The normal double range here: 53 bits kept, the 11 below them as a fraction word (a
    // rounding carry moves up the exponent field); the rest out of line.
    double toDouble() const
    {
        const int exponent = biasedExponent() - kBias + DoubleFields::kBias;
        if (exponent <= 0 || exponent >= DoubleFields::kMaxBiasedExponent)
            return toOtherDouble();
        const std::uint64_t kept = significand_ >> 11;
        const std::uint64_t mantissa = kept + extended_detail::roundsUp(kept, significand_ << 53);
        if (exponent - 1 + static_cast<int>(mantissa >> DoubleFields::kFractionBits)
            >= DoubleFields::kMaxBiasedExponent)
            return toOtherDouble();  // overflows
        return DoubleFields::make(signBit(), exponent - 1, mantissa);
    }

    // Rounds a value from 0 up to 2^64 - 0.5 to the nearest integer, ties to even.
    std::uint64_t roundToInteger() const;

    // The fields.
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr bool signBit() const { return (signExponent_ & kSignBit) != 0; }
    constexpr int biasedExponent() const { return signExponent_ & kMaxBiasedExponent; }
    constexpr std::uint64_t significand() const { return significand_; }

    // The kinds of value.
    constexpr bool isNaN() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) != 0; }
    constexpr bool isSignallingNaN() const { return isNaN() && (significand_ & kQuietBit) == 0; }
    constexpr bool isInfinite() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) == 0; }
    constexpr bool isZero() const { return significand_ == 0 && biasedExponent() == 0; }
    // Neither zero, subnormal, infinite nor NaN.
    constexpr bool isNormal() const { return static_cast<unsigned>(biasedExponent() - 1) < kMaxBiasedExponent - 1; }

    // The unbiased exponent b of a finite nonzero value f * 2^b with 1 <= f < 2.
    int binaryExponent() const;

    constexpr Extended operator-() const { return fromBits(signExponent_ ^ kSignBit, significand_); }
    constexpr Extended abs() const { return fromFields(false, biasedExponent(), significand_); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended sqrt(Extended a);

    // Ordered comparisons; +0 equals -0 and a NaN compares false with everything.
    friend bool operator<(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b);

    static const Extended kInfinity;
    static const Extended kLargestFinite;

private:
    // The packing every operation uses: the encoding is canonical by construction.
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        Extended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }

    // The fields of a double: sign, 11-bit biased exponent, 52-bit fraction without integer bit.
    struct DoubleFields {
        static constexpr int kBias = 1023;
        static constexpr int kMaxBiasedExponent = 0x7FF;
        static constexpr int kFractionBits = 52;
        static constexpr std::uint64_t kQuietBit = 1ULL << 51;

        bool sign;
        int biasedExponent;
        std::uint64_t fraction;

        static constexpr DoubleFields of(double d)
        {
            const auto bits = std::bit_cast<std::uint64_t>(d);
            return {(bits >> 63) != 0, static_cast<int>((bits >> kFractionBits) & kMaxBiasedExponent),
                bits & ((1ULL << kFractionBits) - 1)};
        }
        // A fraction of 2^52 or more adds to the exponent field: a subnormal that rounded up
        // becomes the smallest normal double, a rounding carry moves up the exponent.
        static constexpr double make(bool sign, int biasedExponent, std::uint64_t fraction)
        {
            const std::uint64_t bits
                = (sign ? 1ULL << 63 : 0) + (static_cast<std::uint64_t>(biasedExponent) << kFractionBits) + fraction;
            return std::bit_cast<double>(bits);
        }
    };

    static Extended fromOtherDouble(double d);
    double toOtherDouble() const;

    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

inline constexpr Extended Extended::kInfinity = Extended::infinity();
inline constexpr Extended Extended::kLargestFinite = Extended::fromFields(false, kMaxBiasedExponent - 1, ~0ULL);
