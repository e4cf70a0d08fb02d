#include "Extended.h"

#include "FaultKind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t kHalf = 1ULL << 63;  // one half of the last place, in a fraction word

[[noreturn]] void raise(FaultKind kind) { throw FloatingPointFault(kind); }

// A 128-bit unsigned integer as two words. The operations need only these few helpers; they
// work the same with or without a native 128-bit type.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr bool operator<(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
constexpr bool operator<=(U128 a, U128 b) { return !(b < a); }

constexpr U128 add(U128 a, U128 b) { return {a.hi + b.hi + (a.lo + b.lo < a.lo ? 1 : 0), a.lo + b.lo}; }
constexpr U128 shiftRightOne(U128 a) { return {a.hi >> 1, (a.lo >> 1) | (a.hi << 63)}; }

constexpr U128 sub(U128 a, U128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }

constexpr U128 shiftLeft(U128 a, int n)  // 0 <= n < 128
{
    if (n == 0)
        return a;
    if (n >= 64)
        return {a.lo << (n - 64), 0};
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

constexpr int countLeadingZeros(U128 a) { return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo); }

U128 multiply(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__) && !defined(EXTENDED_NO_INT128)
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFF)};
#endif
}

// Quotient and remainder of n / d, for n.hi < d so that the quotient fits one word.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

Division divide(U128 n, std::uint64_t d)
{
#if defined(__SIZEOF_INT128__) && !defined(EXTENDED_NO_INT128)
    const unsigned __int128 wide = (static_cast<unsigned __int128>(n.hi) << 64) | n.lo;
    return {static_cast<std::uint64_t>(wide / d), static_cast<std::uint64_t>(wide % d)};
#else
    // Restoring division, one quotient bit a step; the running remainder stays below d, and a
    // bit shifted out of its top means it is certainly at least d.
    std::uint64_t rem = n.hi;
    std::uint64_t quot = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (rem >> 63) != 0;
        rem = (rem << 1) | ((n.lo >> i) & 1);
        quot <<= 1;
        if (carry || rem >= d) {
            rem -= d;
            quot |= 1;
        }
    }
    return {quot, rem};
#endif
}

// Shifts sig:fraction right by n bits; any 1 shifted out of the fraction is kept in its lowest
// bit ("jamming"), which is all that rounding needs to know of the bits below.
U128 shiftRightJam(std::uint64_t sig, std::uint64_t fraction, int n)
{
    if (n <= 0)
        return {sig, fraction};
    if (n < 64)
        return {sig >> n, (sig << (64 - n)) | (fraction >> n) | ((fraction << (64 - n)) != 0 ? 1 : 0)};
    if (n == 64)
        return {0, sig | (fraction != 0 ? 1 : 0)};
    if (n < 128)
        return {0, (sig >> (n - 64)) | (((sig << (128 - n)) | fraction) != 0 ? 1 : 0)};
    return {0, (sig | fraction) != 0 ? 1U : 0U};
}

// Round to nearest, ties to even: up when the fraction is above one half, or exactly one half
// with an odd last bit.
constexpr bool roundsUp(std::uint64_t sig, std::uint64_t fraction)
{
    return fraction > kHalf || (fraction == kHalf && (sig & 1) != 0);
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

    static DoubleFields of(double d)
    {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        return {(bits >> 63) != 0, static_cast<int>((bits >> kFractionBits) & kMaxBiasedExponent),
            bits & ((1ULL << kFractionBits) - 1)};
    }
    // A biased exponent of 0 with a fraction of 2^52 or more reads as the next exponent: a
    // subnormal that rounded up becomes the smallest normal double, a rounding carry moves up.
    static double make(bool sign, int biasedExponent, std::uint64_t fraction)
    {
        const std::uint64_t bits
            = (sign ? 1ULL << 63 : 0) + (static_cast<std::uint64_t>(biasedExponent) << kFractionBits) + fraction;
        return std::bit_cast<double>(bits);
    }
};

// An operand unpacked for arithmetic: value = sig * 2^(exponent - bias - 63), with sig
// normalised (integer bit set). Subnormals get an exponent below 1.
struct Unpacked {
    bool sign;
    int exponent;
    std::uint64_t sig;
};

Unpacked unpackFinite(Extended x)
{
    if (x.biasedExponent() != 0)
        return {x.signBit(), x.biasedExponent(), x.significand()};
    const int shift = std::countl_zero(x.significand());
    return {x.signBit(), 1 - shift, x.significand() << shift};
}

// Every finite result leaves through here: rounds sig + fraction / 2^64 to 64 bits at the
// given exponent, denormalising below the normal range (silent underflow) and faulting with
// Overflow when the rounded value is beyond the largest finite extended.
Extended roundPack(bool sign, int exponent, std::uint64_t sig, std::uint64_t fraction)
{
    if (exponent <= 0) {
        const U128 shifted = shiftRightJam(sig, fraction, 1 - exponent);
        sig = shifted.hi;
        if (roundsUp(sig, shifted.lo))
            ++sig;  // may carry into the integer bit: the smallest normal number
        return Extended::fromFields(sign, (sig & Extended::kIntegerBit) != 0 ? 1 : 0, sig);
    }
    if (roundsUp(sig, fraction)) {
        ++sig;
        if (sig == 0) {
            sig = Extended::kIntegerBit;
            ++exponent;
        }
    }
    if (exponent >= Extended::kMaxBiasedExponent)
        raise(FaultKind::Overflow);
    return Extended::fromFields(sign, exponent, sig);
}

// A signalling NaN operand is an invalid operation. Of two quiet NaNs the one with the larger
// significand wins; on a tie, the positive one.
Extended propagateNaN(Extended a, Extended b)
{
    const bool aNaN = a.isNaN(), bNaN = b.isNaN();
    if (a.isSignallingNaN() || b.isSignallingNaN())
        raise(FaultKind::InvalidOperation);
    if (aNaN && bNaN) {
        if (a.significand() != b.significand())
            return b.significand() > a.significand() ? b : a;
        return a.signBit() ? b : a;
    }
    return aNaN ? a : b;
}

Extended addMagnitudes(Unpacked a, Unpacked b)
{
    if (a.exponent < b.exponent)
        std::swap(a, b);
    const U128 small = shiftRightJam(b.sig, 0, a.exponent - b.exponent);
    std::uint64_t sig = a.sig + small.hi;
    std::uint64_t fraction = small.lo;
    int exponent = a.exponent;
    if (sig < a.sig) {  // carry out of the significand: shift the carry back in
        fraction = (sig << 63) | (fraction >> 1) | (fraction & 1);
        sig = (sig >> 1) | Extended::kIntegerBit;
        ++exponent;
    }
    return roundPack(a.sign, exponent, sig, fraction);
}

// The sum of operands of opposite signs: the difference of the magnitudes, with the sign of
// the larger. With exponents at most one apart the difference is exact in
// 128 bits; further apart, at most one bit of normalisation is needed and the jammed bit stays
// far below the rounding position.
Extended subtractMagnitudes(Unpacked a, Unpacked b)
{
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.sig < b.sig)) {
        std::swap(a, b);
    }
    if (a.exponent == b.exponent && a.sig == b.sig)
        return Extended::zero(false);  // an exact zero difference is +0 when rounding to nearest
    const U128 small = shiftRightJam(b.sig, 0, a.exponent - b.exponent);
    const U128 diff = sub({a.sig, 0}, small);
    const int shift = countLeadingZeros(diff);
    const U128 normal = shiftLeft(diff, shift);
    return roundPack(a.sign, a.exponent - shift, normal.hi, normal.lo);
}

Extended add(Extended a, Extended b, bool negateB)
{
    const bool bSign = b.signBit() != negateB;
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite()) {
        if (b.isInfinite() && a.signBit() != bSign)
            raise(FaultKind::InvalidOperation);
        return a;
    }
    if (b.isInfinite())
        return Extended::infinity(bSign);
    if (a.isZero() && b.isZero())
        return Extended::zero(a.signBit() && bSign);
    if (b.isZero())
        return a;
    if (a.isZero())
        return Extended::fromFields(bSign, b.biasedExponent(), b.significand());
    Unpacked ua = unpackFinite(a), ub = unpackFinite(b);
    ub.sign = bSign;
    return ua.sign == ub.sign ? addMagnitudes(ua, ub) : subtractMagnitudes(ua, ub);
}

// floor(sqrt(r)) and r - floor(sqrt(r))^2, for r in [2^126, 2^128), so the root has 64 bits.
// A double gives a seed near the root; integer Newton steps then move it onto the exact root
// whatever the seed was (from above they never pass below the root, and every step moves), so
// the result does not depend on the floating-point hardware.
struct SquareRoot {
    std::uint64_t root;
    U128 remainder;
};

SquareRoot integerSquareRoot(U128 r)
{
    constexpr std::uint64_t kLow = Extended::kIntegerBit, kHigh = ~0ULL;
    const double seed = std::sqrt(static_cast<double>(r.hi)) * 0x1p32;
    std::uint64_t x = seed >= 0x1p64 ? kHigh : std::max(static_cast<std::uint64_t>(seed), kLow);
    for (;;) {
        const U128 square = multiply(x, x);
        if (square <= r) {
            const U128 rem = sub(r, square);
            if (rem <= add(U128{0, x}, U128{0, x}))  // so (x + 1)^2 > r
                return {x, rem};
            const std::uint64_t step = std::max<std::uint64_t>(divide(shiftRightOne(rem), x).quotient, 1);
            x = step > kHigh - x ? kHigh : x + step;
        } else {
            const std::uint64_t step = std::max<std::uint64_t>(divide(shiftRightOne(sub(square, r)), x).quotient, 1);
            x = x - kLow < step ? kLow : x - step;
        }
    }
}

}  // namespace

Extended Extended::fromDouble(double d)
{
    const DoubleFields f = DoubleFields::of(d);
    if (f.biasedExponent == DoubleFields::kMaxBiasedExponent) {
        if (f.fraction == 0)
            return Extended::infinity(f.sign);
        if ((f.fraction & DoubleFields::kQuietBit) == 0)
            raise(FaultKind::InvalidOperation);
        return Extended::fromFields(f.sign, kMaxBiasedExponent, Extended::kIntegerBit | (f.fraction << 11));
    }
    if (f.biasedExponent == 0) {
        if (f.fraction == 0)
            return Extended::zero(f.sign);
        // A subnormal double is a normal extended: fraction * 2^-1074.
        const int shift = std::countl_zero(f.fraction);
        return Extended::fromFields(f.sign, (63 - shift) - 1074 + kBias, f.fraction << shift);
    }
    return Extended::fromFields(
        f.sign, f.biasedExponent - DoubleFields::kBias + kBias, Extended::kIntegerBit | (f.fraction << 11));
}

double Extended::toDouble() const
{
    const bool sign = signBit();
    if (biasedExponent() == kMaxBiasedExponent) {
        if (isSignallingNaN())
            raise(FaultKind::InvalidOperation);
        // Infinity, or a quiet NaN with the top bits of its payload.
        const std::uint64_t payload = (significand_ >> 11) & ((1ULL << DoubleFields::kFractionBits) - 1);
        return DoubleFields::make(sign, DoubleFields::kMaxBiasedExponent, payload);
    }
    if (isZero())
        return DoubleFields::make(sign, 0, 0);
    const Unpacked u = unpackFinite(*this);
    int exponent = u.exponent - kBias + DoubleFields::kBias;
    if (exponent >= DoubleFields::kMaxBiasedExponent)
        raise(FaultKind::Overflow);
    // Keep 53 bits, fewer below the normal double range.
    int shift = 11;
    if (exponent <= 0) {
        shift += 1 - exponent;
        exponent = 0;
    }
    const U128 kept = shiftRightJam(u.sig, 0, shift);
    std::uint64_t mantissa = kept.hi;
    if (roundsUp(mantissa, kept.lo))
        ++mantissa;
    // The integer bit of the mantissa adds one to the exponent field, a rounding carry one more.
    const int field = exponent > 0 ? exponent - 1 : 0;
    if (field + static_cast<int>(mantissa >> DoubleFields::kFractionBits) >= DoubleFields::kMaxBiasedExponent)
        raise(FaultKind::Overflow);
    return DoubleFields::make(sign, field, mantissa);
}

std::uint64_t Extended::roundToInteger() const
{
    if (isZero())
        return 0;
    const Unpacked u = unpackFinite(*this);
    const int shift = kBias + 63 - u.exponent;  // bits below the units place
    const U128 kept = shiftRightJam(u.sig, 0, shift);
    return kept.hi + (roundsUp(kept.hi, kept.lo) ? 1 : 0);
}

int Extended::binaryExponent() const { return unpackFinite(*this).exponent - kBias; }

Extended operator+(Extended a, Extended b) { return add(a, b, false); }
Extended operator-(Extended a, Extended b) { return add(a, b, true); }

Extended operator*(Extended a, Extended b)
{
    const bool sign = a.signBit() != b.signBit();
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isZero() || b.isZero())
            raise(FaultKind::InvalidOperation);
        return Extended::infinity(sign);
    }
    if (a.isZero() || b.isZero())
        return Extended::zero(sign);
    const Unpacked ua = unpackFinite(a), ub = unpackFinite(b);
    // The product of two normalised significands lies in [2^126, 2^128).
    U128 product = multiply(ua.sig, ub.sig);
    int exponent = ua.exponent + ub.exponent - Extended::kBias + 1;
    if ((product.hi & Extended::kIntegerBit) == 0) {
        product = shiftLeft(product, 1);
        --exponent;
    }
    return roundPack(sign, exponent, product.hi, product.lo);
}

Extended operator/(Extended a, Extended b)
{
    const bool sign = a.signBit() != b.signBit();
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite()) {
        if (b.isInfinite())
            raise(FaultKind::InvalidOperation);
        return Extended::infinity(sign);
    }
    if (b.isInfinite())
        return Extended::zero(sign);
    if (b.isZero()) {
        if (a.isZero())
            raise(FaultKind::InvalidOperation);
        raise(FaultKind::DivisionByZero);
    }
    if (a.isZero())
        return Extended::zero(sign);
    const Unpacked ua = unpackFinite(a), ub = unpackFinite(b);
    // Scale the dividend so that the quotient has exactly 64 bits: a.sig * 2^63 / b.sig when
    // a.sig >= b.sig, a.sig * 2^64 / b.sig otherwise.
    int exponent = ua.exponent - ub.exponent + Extended::kBias;
    U128 dividend{ua.sig >> 1, ua.sig << 63};
    if (ua.sig < ub.sig) {
        dividend = {ua.sig, 0};
        --exponent;
    }
    const Division q = divide(dividend, ub.sig);
    // The remainder against half the divisor says where the exact quotient lies between q and
    // q + 1; its summary in the fraction word rounds the same way.
    std::uint64_t fraction = 0;
    if (q.remainder != 0) {
        const std::uint64_t rest = ub.sig - q.remainder;
        fraction = q.remainder == rest ? kHalf : (q.remainder > rest ? kHalf | 1 : 1);
    }
    return roundPack(sign, exponent, q.quotient, fraction);
}

Extended sqrt(Extended a)
{
    if (a.isNaN())
        return propagateNaN(a, a);
    if (a.isZero())
        return a;
    if (a.signBit())
        raise(FaultKind::InvalidOperation);
    if (a.isInfinite())
        return a;
    const Unpacked u = unpackFinite(a);
    // a = R * 2^(2k) with R = sig * 2^63 or sig * 2^64, chosen to make the power even;
    // R lies in [2^126, 2^128), so its integer square root r has exactly 64 bits.
    const int unbiased = u.exponent - Extended::kBias - 63;
    const bool oddPower = (unbiased - 63) % 2 != 0;
    const int shift = oddPower ? 64 : 63;
    const U128 radicand = shiftLeft({0, u.sig}, shift);
    const int halfPower = (unbiased - shift) / 2;

    const auto [root, rem] = integerSquareRoot(radicand);
    // sqrt(R) lies in (r, r + 1) unless rem = 0; it is above r + 1/2 exactly when rem > r, and
    // never equal to it (that would make R = r^2 + r + 1/4).
    std::uint64_t fraction = 0;
    if (rem.hi != 0 || rem.lo != 0)
        fraction = (U128{0, root} < rem) ? kHalf | 1 : 1;
    return roundPack(false, halfPower + 63 + Extended::kBias, root, fraction);
}

bool operator<(Extended a, Extended b)
{
    if (a.isNaN() || b.isNaN() || (a.isZero() && b.isZero()))
        return false;
    if (a.signBit() != b.signBit())
        return a.signBit();
    const U128 ma{static_cast<std::uint64_t>(a.biasedExponent()), a.significand()};
    const U128 mb{static_cast<std::uint64_t>(b.biasedExponent()), b.significand()};
    return a.signBit() ? mb < ma : ma < mb;
}

bool operator==(Extended a, Extended b)
{
    if (a.isNaN() || b.isNaN())
        return false;
    if (a.isZero() && b.isZero())
        return true;
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}
