#include "Extended.h"

#include "FaultKind.h"

#include <cmath>

// The common case of each operation (normal operands) is built into it whole; the rare cases
// are kept out of its way.
#if defined(__GNUC__)
#define QUICK [[gnu::always_inline]] inline
#define RARE [[gnu::noinline, gnu::cold]]
#else
#define QUICK inline
#define RARE
#endif

namespace {

using extended_detail::kHalf;

[[noreturn]] RARE void raise(FaultKind kind) { throw FloatingPointFault(kind); }

// A 128-bit unsigned integer as two words. The operations need only these few helpers; they
// work the same with or without a native 128-bit type.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr bool operator<(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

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

QUICK U128 multiply(std::uint64_t a, std::uint64_t b)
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

// --- Quotients and square roots ------------------------------------------------------------
//
// A 64-bit quotient or root v: a reciprocal from one double division, an integer base a little
// below v from it, the exact remainder of that base (one 64-bit product), and from the top of
// the remainder times the reciprocal an integer t within kStepError of (v - base) *
// 2^kFractionBits (the bounds below, checked by the static_asserts). Then floor(v) = base + t /
// 2^kFractionBits and v's fraction lies below or above one half as t's low kFractionBits bits
// say, unless those lie within kMargin of 0, one half or 1; there (exact quotients and roots
// among them) the integer nearest t / 2^kFractionBits is off by less than 1 and one exact step
// settles it.
//
// The doubles only divide, take a square root and scale by powers of two; no product is
// followed by a sum, so a compiler's contraction to fused multiply-adds changes nothing, and
// each of these rounds to nearest alike on every target. The integer steps are exact.

constexpr double powerOfTwo(int n)
{
    double p = 1;
    for (; n > 0; --n)
        p *= 2;
    for (; n < 0; ++n)
        p /= 2;
    return p;
}

// The reciprocal y of a significand b is floor(2^kReciprocalScale / (b / 2)), near
// 2^(kReciprocalScale + 1) / b.
constexpr int kReciprocalScale = 115;
constexpr double kReciprocalNumerator = powerOfTwo(kReciprocalScale);
// The remainder's top word drops this many bits, so a remainder below 2^(64 + kRemainderShift)
// keeps all its high bits.
constexpr int kRemainderShift = 16;
// A 128-bit numerator's high word times y over 2^64 is near v / 2^kEstimateShift.
constexpr int kEstimateShift = 128 - (kReciprocalScale + 1);
static_assert(kEstimateShift == 12);  // as the comments write it
constexpr double kEstimateScale = 1 / powerOfTwo(kEstimateShift);
// The base lies kBaseOffset below the estimate times 2^kEstimateShift.
constexpr std::uint64_t kBaseOffsetSteps = 4;
constexpr std::uint64_t kBaseOffset = kBaseOffsetSteps << kEstimateShift;
// The remainder's top times y over 2^64 is (v - base) * 2^kFractionBits.
constexpr int kFractionBits = kReciprocalScale + 1 - kRemainderShift - 64;
static_assert(kFractionBits == 36);  // as the comments write it
constexpr std::uint64_t kHalfFraction = 1ULL << (kFractionBits - 1);
// The largest error of t, for quotients and roots alike, and the distance of t's fraction bits
// from 0, one half and 1 beyond which the exact value's fraction lies on t's side.
constexpr double kStepError = 5;
constexpr std::uint64_t kMargin = 1U << 8;
static_assert(kStepError <= kMargin && 2 * kMargin < kHalfFraction);
// floor(x) for 0 <= x < 2^63 of the bounds below, in constant expressions.
constexpr double floorOf(double x) { return static_cast<double>(static_cast<std::int64_t>(x)); }

// The quotient Q = n / b, n = a * 2^(63 + below), of significands a and b (b no power of two):
// Q lies in [2^63, 2^64 - 2), and y = 2^116 / b * (1 + e), |e| < kReciprocalError (b / 2 as a
// double, the division and the floor). (n.hi * y) / 2^64 times 2^12 lies at most Q * |e| above
// Q, and at most that, 2^12 for the floor and 2 for n.lo below it.
constexpr double kReciprocalError = 0x1p-51 + 0x1p-62;
static_assert((0x1p-53 + 0x1p-63) + 0x1p-53 + 0x1p-52 + 0x1p-63 <= kReciprocalError);  // 2^-63: their products
constexpr double kQuotientAbove = 0x1p64 * kReciprocalError;
constexpr double kQuotientBelow = kQuotientAbove + powerOfTwo(kEstimateShift) + 2;
// So Q - base lies in (kBaseOffset - kQuotientAbove, kQuotientSpan): the base is below Q, the
// estimate (at most 2^52 + 2) less kBaseOffsetSteps stays below 2^52, so the base below 2^64, and
// the remainder (Q - base) * b below 2^(64 + kRemainderShift).
constexpr double kQuotientSpan = kBaseOffset + kQuotientBelow;
static_assert(kQuotientAbove < kBaseOffset);
static_assert(floorOf((0x1p64 + kQuotientAbove) / powerOfTwo(kEstimateShift)) - kBaseOffsetSteps < 0x1p52);
static_assert(kQuotientSpan < powerOfTwo(kRemainderShift));
// t: (Q - base) * 2^36 * |e|, the remainder's dropped bits times y (below 2^53) over 2^64, and 1
// for the floor.
static_assert(kQuotientSpan * powerOfTwo(kFractionBits) * kReciprocalError + 0x1p-11 + 1 < kStepError);

// The root X of r in [2^126, 2^128 - 2^64], in [2^63, 2^64 - 1/2): r's high word halved as a
// double is within a relative 2^-53 + 2^-61 of r / 2^65, so its double square root s0 (at most
// 2^64) within half that and 2^-53 for its rounding, times X below 2^64.
constexpr double kRootEstimateError = 0x1p64 * ((0x1p-53 + 0x1p-61) / 2 + 0x1p-53);
// The base (floor(s0 / 2^12) - 4) * 2^12: X - base lies in (kBaseOffset - kRootEstimateError,
// kRootSpan), and the remainder r - base^2 = (X - base) * (X + base) below 2 * kRootSpan * 2^64.
constexpr double kRootSpan = kBaseOffset + kRootEstimateError + powerOfTwo(kEstimateShift);
static_assert(kRootEstimateError < kBaseOffset);
static_assert(2 * kRootSpan < powerOfTwo(kRemainderShift));
// t: y = 2^115 / s0 is within a relative 2^-53 + 2^-51, and 2 * s0 (at least 2^64 less twice
// s0's error) within 2 * kRootEstimateError + kRootSpan of X + base; the remainder's dropped
// bits times y (below 2^52) over 2^64, and 1 for the floor.
constexpr double kRootRelativeError
    = (2 * kRootEstimateError + kRootSpan) / (0x1p64 - 2 * kRootEstimateError) + 0x1p-53 + 0x1p-51;
static_assert(kRootSpan * powerOfTwo(kFractionBits) * kRootRelativeError + 0x1p-12 + 1 < kStepError);

// The part of a 64-bit quotient or root below its integer, as a fraction word that rounds at
// any position as the exact value would: 0 (exact), 1 (below one half) or kHalf | 1 (above). A
// quotient or root of 64-bit significands is never exactly halfway between two integers.
struct Truncated {
    std::uint64_t value;
    std::uint64_t fraction;
};

// t's fraction bits are at least kMargin away from 0, one half and 1.
constexpr bool isClear(std::uint64_t t) { return ((t - kMargin) & (kHalfFraction - 1)) < kHalfFraction - 2 * kMargin; }
constexpr Truncated clearResult(std::uint64_t base, std::uint64_t t)
{
    return {base + (t >> kFractionBits), ((t << (64 - kFractionBits)) & kHalf) | 1};
}
constexpr std::uint64_t nearest(std::uint64_t base, std::uint64_t t)
{
    return base + ((t + kHalfFraction) >> kFractionBits);
}

// x / 2 for x >= 2^62, as the nearest double (a signed conversion needs no branch): within a
// relative 2^-53 + 2^-62.
QUICK double halfAsDouble(std::uint64_t x) { return static_cast<double>(static_cast<std::int64_t>(x >> 1)); }

// floor(2^115 / x) for a double x in [2^62, 2^63], in [2^52, 2^53]: within a relative
// 2^-53 (the quotient) + 2^-52 (the floor) of 2^115 / x.
QUICK std::uint64_t reciprocalOf(double x)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(kReciprocalNumerator / x));
}

// The base below an estimate e of v / 2^12: kBaseOffset below e * 2^12.
constexpr std::uint64_t baseBelow(std::uint64_t e) { return (e - kBaseOffsetSteps) << kEstimateShift; }

// floor(r / 2^16) of a remainder r below 2^80.
constexpr std::uint64_t remainderTop(U128 r) { return (r.hi << (64 - kRemainderShift)) | (r.lo >> kRemainderShift); }

// sig * 2^(63 + extra) for extra 0 or 1, without a branch.
constexpr U128 scaledUp(std::uint64_t sig, std::uint64_t extra)
{
    return {sig >> (1 - extra), (sig << 63) & (extra - 1)};
}

// floor(n / d) and its fraction for |n / d - q| < 1.
RARE Truncated settleQuotient(U128 n, std::uint64_t d, std::uint64_t q)
{
    U128 rem = sub(n, multiply(q, d));  // in (-d, d)
    if (rem.hi != 0) {  // negative: q was one above
        --q;
        rem.lo += d;
    }
    return {q, rem.lo == 0 ? 0 : (rem.lo > d - rem.lo ? kHalf | 1 : 1)};
}

// The quotient of significands a and b (b no power of two), with below (a < b) chosen so that
// it lies in [2^63, 2^64 - 2); its bounds are kQuotientAbove's.
QUICK Truncated divide(std::uint64_t a, std::uint64_t b, std::uint64_t below)
{
    const U128 n = scaledUp(a, below);
    const std::uint64_t reciprocal = reciprocalOf(halfAsDouble(b));
    const std::uint64_t base = baseBelow(multiply(n.hi, reciprocal).hi);
    const std::uint64_t t = multiply(remainderTop(sub(n, multiply(base, b))), reciprocal).hi;
    if (isClear(t))
        return clearResult(base, t);
    return settleQuotient(n, b, nearest(base, t));
}

// Shifts sig:fraction right by n >= 1 bits; any 1 shifted out of the fraction is kept in its
// lowest bit ("jamming"), which is all that rounding needs to know of the bits below.
RARE U128 shiftRightJam(std::uint64_t sig, std::uint64_t fraction, int n)
{
    if (n < 64)
        return {sig >> n, (sig << (64 - n)) | (fraction >> n) | ((fraction << (64 - n)) != 0 ? 1 : 0)};
    if (n == 64)
        return {0, sig | (fraction != 0 ? 1 : 0)};
    if (n < 128)
        return {0, (sig >> (n - 64)) | (((sig << (128 - n)) | fraction) != 0 ? 1 : 0)};
    return {0, (sig | fraction) != 0 ? 1U : 0U};
}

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

// Below the normal range: denormalised, then rounded; a carry into the integer bit gives the
// smallest normal number.
RARE Extended roundPackSubnormal(bool sign, int exponent, std::uint64_t sig, std::uint64_t fraction)
{
    const U128 shifted = shiftRightJam(sig, fraction, 1 - exponent);
    sig = shifted.hi + extended_detail::roundsUp(shifted.hi, shifted.lo);
    return Extended::fromFields(sign, (sig & Extended::kIntegerBit) != 0 ? 1 : 0, sig);
}

// Every finite result leaves through here: rounds sig + fraction / 2^64 to 64 bits at the
// given exponent, denormalising below the normal range (silent underflow) and faulting with
// Overflow when the rounded value is beyond the largest finite extended.
QUICK Extended roundPack(bool sign, int exponent, std::uint64_t sig, std::uint64_t fraction)
{
    if (exponent <= 0)
        return roundPackSubnormal(sign, exponent, sig, fraction);
    sig += extended_detail::roundsUp(sig, fraction);
    if (sig == 0) {  // the rounding carried out of the significand
        sig = Extended::kIntegerBit;
        ++exponent;
    }
    if (exponent >= Extended::kMaxBiasedExponent)
        raise(FaultKind::Overflow);
    return Extended::fromFields(sign, exponent, sig);
}

// A signalling NaN operand is an invalid operation. Of two quiet NaNs the one with the larger
// significand wins; on a tie, the positive one.
RARE Extended propagateNaN(Extended a, Extended b)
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

// sig >> n and the bits shifted out as a fraction word, for 0 <= n < 64.
constexpr U128 shiftRightWithin(std::uint64_t sig, int n) { return {sig >> n, (sig << 1) << (63 - n)}; }

// x when the mask is all ones, y when it is zero: the data decide, so no branch.
constexpr std::uint64_t select(std::uint64_t mask, std::uint64_t x, std::uint64_t y)
{
    return (x & mask) | (y & ~mask);
}
constexpr std::uint64_t maskOf(bool condition) { return 0 - static_cast<std::uint64_t>(condition); }

// a and b ordered by magnitude, without a branch.
struct Ordered {
    Unpacked large;
    Unpacked small;
};

QUICK Ordered byMagnitude(Unpacked a, Unpacked b)
{
    const std::uint64_t swap = maskOf(a.exponent < b.exponent || (a.exponent == b.exponent && a.sig < b.sig));
    const auto exponentA = static_cast<std::uint64_t>(a.exponent), exponentB = static_cast<std::uint64_t>(b.exponent);
    const auto signA = static_cast<std::uint64_t>(a.sign), signB = static_cast<std::uint64_t>(b.sign);
    return {{select(swap, signB, signA) != 0, static_cast<int>(select(swap, exponentB, exponentA)),
                select(swap, b.sig, a.sig)},
        {select(swap, signA, signB) != 0, static_cast<int>(select(swap, exponentA, exponentB)),
            select(swap, a.sig, b.sig)}};
}

QUICK Extended addMagnitudes(Unpacked a, Unpacked b)
{
    const auto [large, small] = byMagnitude(a, b);
    const int distance = large.exponent - small.exponent;
    const U128 shifted = distance < 64 ? shiftRightWithin(small.sig, distance) : shiftRightJam(small.sig, 0, distance);
    const std::uint64_t sum = large.sig + shifted.hi;
    // A carry out of the significand is shifted back in, its lowest bit into the fraction.
    const std::uint64_t carry = sum < large.sig ? 1 : 0;
    const std::uint64_t sig = (sum >> carry) | (carry << 63);
    const std::uint64_t fraction
        = select(maskOf(carry != 0), (sum << 63) | (shifted.lo >> 1) | (shifted.lo & 1), shifted.lo);
    return roundPack(large.sign, large.exponent + static_cast<int>(carry), sig, fraction);
}

// The sum of operands of opposite signs: the difference of the magnitudes, with the sign of
// the larger. With exponents at most one apart the difference is exact in
// 128 bits; further apart, at most one bit of normalisation is needed and the jammed bit stays
// far below the rounding position.
QUICK Extended subtractMagnitudes(Unpacked a, Unpacked b)
{
    if (a.exponent == b.exponent && a.sig == b.sig)
        return Extended::zero(false);  // an exact zero difference is +0 when rounding to nearest
    const auto [large, small] = byMagnitude(a, b);
    const int distance = large.exponent - small.exponent;
    const U128 shifted = distance < 64 ? shiftRightWithin(small.sig, distance) : shiftRightJam(small.sig, 0, distance);
    const U128 diff = sub({large.sig, 0}, shifted);
    if (diff.hi == 0) {  // cancellation of the whole first word
        const int shift = countLeadingZeros(diff);
        const U128 normal = shiftLeft(diff, shift);
        return roundPack(large.sign, large.exponent - shift, normal.hi, normal.lo);
    }
    const int shift = std::countl_zero(diff.hi);
    const std::uint64_t hi = (diff.hi << shift) | ((diff.lo >> 1) >> (63 - shift));
    return roundPack(large.sign, large.exponent - shift, hi, diff.lo << shift);
}

RARE Extended addOther(Extended a, Extended b)
{
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite()) {
        if (b.isInfinite() && a.signBit() != b.signBit())
            raise(FaultKind::InvalidOperation);
        return a;
    }
    if (b.isInfinite())
        return b;
    if (a.isZero() && b.isZero())
        return Extended::zero(a.signBit() && b.signBit());
    if (b.isZero())
        return a;
    if (a.isZero())
        return b;
    const Unpacked ua = unpackFinite(a), ub = unpackFinite(b);
    return ua.sign == ub.sign ? addMagnitudes(ua, ub) : subtractMagnitudes(ua, ub);
}

// a - b is a + (-b), except that a NaN b comes back as it is, its sign unchanged.
RARE Extended subtractOther(Extended a, Extended b) { return b.isNaN() ? propagateNaN(a, b) : addOther(a, -b); }

QUICK Extended addNormals(Extended a, Extended b)
{
    const Unpacked ua{a.signBit(), a.biasedExponent(), a.significand()};
    const Unpacked ub{b.signBit(), b.biasedExponent(), b.significand()};
    return ua.sign == ub.sign ? addMagnitudes(ua, ub) : subtractMagnitudes(ua, ub);
}

// The correctly rounded square root of a double, as the bounds above take it: the builtin, the
// processor's own square root where it has one, which runs fewer instructions than a call of
// std::sqrt in the same time (bench/README.md).
inline double squareRootOfDouble(double x)
{
#if defined(__GNUC__)
    return __builtin_sqrt(x);
#else
    return std::sqrt(x);
#endif
}

// floor(sqrt(r)) and its fraction for |sqrt(r) - x| < 1.
RARE Truncated settleSquareRoot(U128 r, std::uint64_t x)
{
    U128 rem = sub(r, multiply(x, x));
    if ((rem.hi >> 63) != 0) {  // negative: x was one above
        --x;
        rem = sub(r, multiply(x, x));
    }
    // sqrt(r) is above x + 1/2 exactly when rem > x (never equal: r = x^2 + x + 1/4).
    return {x, (rem.hi | rem.lo) == 0 ? 0 : (U128{0, x} < rem ? kHalf | 1 : 1)};
}

// The square root of r in [2^126, 2^128 - 2^64]; its bounds are kRootEstimateError's.
QUICK Truncated squareRoot(U128 r)
{
    const double s0 = squareRootOfDouble(halfAsDouble(r.hi) * 0x1p65);
    const auto base = baseBelow(static_cast<std::uint64_t>(static_cast<std::int64_t>(s0 * kEstimateScale)));
    const std::uint64_t t = multiply(remainderTop(sub(r, multiply(base, base))), reciprocalOf(s0)).hi;
    if (isClear(t))
        return clearResult(base, t);
    return settleSquareRoot(r, nearest(base, t));
}

// The product of normalised significands, in [2^126, 2^128), normalised to [2^127, 2^128).
QUICK Extended multiplySignificands(bool sign, int exponent, std::uint64_t a, std::uint64_t b)
{
    const U128 product = multiply(a, b);
    const std::uint64_t low = (product.hi >> 63) ^ 1;  // one bit to shift up
    const std::uint64_t hi = (product.hi << low) | ((product.lo >> 63) & low);
    return roundPack(sign, exponent - static_cast<int>(low), hi, product.lo << low);
}

// The quotient of normalised significands scaled to exactly 64 bits: a * 2^63 / b when a >= b,
// a * 2^64 / b otherwise.
QUICK Extended divideSignificands(bool sign, int exponent, std::uint64_t a, std::uint64_t b)
{
    if (b == Extended::kIntegerBit)  // a power of two: the quotient is a itself
        return roundPack(sign, exponent, a, 0);
    const std::uint64_t below = a < b ? 1 : 0;
    const Truncated q = divide(a, b, below);
    return roundPack(sign, exponent - static_cast<int>(below), q.value, q.fraction);
}

RARE Extended multiplyOther(Extended a, Extended b)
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
    return multiplySignificands(sign, ua.exponent + ub.exponent - Extended::kBias + 1, ua.sig, ub.sig);
}

RARE Extended divideOther(Extended a, Extended b)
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
    return divideSignificands(sign, ua.exponent - ub.exponent + Extended::kBias, ua.sig, ub.sig);
}

// The square root of a positive finite value.
QUICK Extended squareRootOf(Unpacked u)
{
    // u = R * 2^(2k) with R = sig * 2^63 or sig * 2^64, chosen to make the power even;
    // R lies in [2^126, 2^128), so its integer square root r has exactly 64 bits.
    const int unbiased = u.exponent - Extended::kBias - 63;
    const bool oddPower = (unbiased - 63) % 2 != 0;
    const U128 radicand = scaledUp(u.sig, oddPower ? 1 : 0);
    const int halfPower = (unbiased - (oddPower ? 64 : 63)) / 2;
    const Truncated root = squareRoot(radicand);
    return roundPack(false, halfPower + 63 + Extended::kBias, root.value, root.fraction);
}

RARE Extended sqrtOther(Extended a)
{
    if (a.isNaN())
        return propagateNaN(a, a);
    if (a.isZero())
        return a;
    if (a.signBit())
        raise(FaultKind::InvalidOperation);
    if (a.isInfinite())
        return a;
    return squareRootOf(unpackFinite(a));  // subnormal
}

}  // namespace

// Zeros, subnormals, infinities and NaNs.
Extended Extended::fromOtherDouble(double d)
{
    const DoubleFields f = DoubleFields::of(d);
    if (f.biasedExponent == 0) {
        if (f.fraction == 0)
            return Extended::zero(f.sign);
        // A subnormal double is a normal extended: fraction * 2^-1074.
        const int shift = std::countl_zero(f.fraction);
        return Extended::fromFields(f.sign, (63 - shift) - 1074 + kBias, f.fraction << shift);
    }
    if (f.fraction == 0)
        return Extended::infinity(f.sign);
    if ((f.fraction & DoubleFields::kQuietBit) == 0)
        raise(FaultKind::InvalidOperation);
    return Extended::fromFields(f.sign, kMaxBiasedExponent, Extended::kIntegerBit | (f.fraction << 11));
}

// Infinities and NaNs, zeros, values beyond the double range or below its normal range, and
// those in its normal range whose rounding carried past the largest double.
double Extended::toOtherDouble() const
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
    const int exponent = u.exponent - kBias + DoubleFields::kBias;
    if (exponent > 0)
        raise(FaultKind::Overflow);
    // Fewer than 53 bits are kept, for a subnormal double or zero; a rounding carry into 2^52
    // gives the smallest normal double.
    const U128 kept = shiftRightJam(u.sig, 0, 11 + 1 - exponent);
    return DoubleFields::make(sign, 0, kept.hi + extended_detail::roundsUp(kept.hi, kept.lo));
}

std::uint64_t Extended::roundToInteger() const
{
    if (isZero())
        return 0;
    const Unpacked u = unpackFinite(*this);
    const int shift = kBias + 63 - u.exponent;  // bits below the units place
    const U128 kept = shift < 64 ? shiftRightWithin(u.sig, shift) : shiftRightJam(u.sig, 0, shift);
    return kept.hi + extended_detail::roundsUp(kept.hi, kept.lo);
}

int Extended::binaryExponent() const { return unpackFinite(*this).exponent - kBias; }

Extended operator+(Extended a, Extended b)
{
    if (!a.isNormal() || !b.isNormal())
        return addOther(a, b);
    return addNormals(a, b);
}

Extended operator-(Extended a, Extended b)
{
    const Extended minusB = -b;
    if (!a.isNormal() || !minusB.isNormal())
        return subtractOther(a, b);
    return addNormals(a, minusB);
}

Extended operator*(Extended a, Extended b)
{
    if (!a.isNormal() || !b.isNormal())
        return multiplyOther(a, b);
    return multiplySignificands(a.signBit() != b.signBit(),
        a.biasedExponent() + b.biasedExponent() - Extended::kBias + 1, a.significand(), b.significand());
}

Extended operator/(Extended a, Extended b)
{
    if (!a.isNormal() || !b.isNormal())
        return divideOther(a, b);
    return divideSignificands(a.signBit() != b.signBit(), a.biasedExponent() - b.biasedExponent() + Extended::kBias,
        a.significand(), b.significand());
}

Extended sqrt(Extended a)
{
    if (!a.isNormal() || a.signBit())
        return sqrtOther(a);
    return squareRootOf(unpackFinite(a));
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
