#include "Extended.h"

#include "FaultKind.h"

#include <algorithm>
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

constexpr std::uint64_t kHalf = 1ULL << 63;  // one half of the last place, in a fraction word

[[noreturn]] RARE void raise(FaultKind kind) { throw FloatingPointFault(kind); }

// A 128-bit unsigned integer as two words. The operations need only these few helpers; they
// work the same with or without a native 128-bit type.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr bool operator<(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
constexpr bool operator<=(U128 a, U128 b) { return !(b < a); }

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

// u as a double, to within a relative 2^-51. Signed conversions only: they need no branch.
QUICK double approximate(U128 u)
{
    const std::uint64_t low = ((u.hi & 1) << 62) | (u.lo >> 2);  // bits 2 to 64
    return static_cast<double>(static_cast<std::int64_t>(u.hi >> 1)) * 0x1p65
        + static_cast<double>(static_cast<std::int64_t>(low)) * 4;
}

// Quotient and remainder of n / d, for d >= 2^63 and n.hi < d so that the quotient fits one
// word, bit by bit. The quick way below falls back to it if its estimates ever miss.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

RARE Division divideBitByBit(U128 n, std::uint64_t d)
{
    // The running remainder stays below d; a bit shifted out of its top means it is certainly
    // at least d.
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
}

// The same from doubles: an estimate of the quotient kept safely below it (its error is far
// below 2^14), then a correction from the exact remainder of that estimate, also kept below, so
// that the quotient is the result or one more. No step branches on the data, and the result is
// exact whatever the doubles give: if they miss, the bit-by-bit division takes over.
QUICK Division divide(U128 n, std::uint64_t d)
{
    const double reciprocal = 1.0 / static_cast<double>(static_cast<std::int64_t>(d >> 1)) * 0.5;
    const double half = std::max(approximate(n) * reciprocal * 0.5 - 0x1p14, 0.0);
    std::uint64_t q = static_cast<std::uint64_t>(static_cast<std::int64_t>(half)) * 2;
    U128 product = multiply(q, d);
    if (n < product)
        return divideBitByBit(n, d);
    q += static_cast<std::uint64_t>(static_cast<std::int64_t>(approximate(sub(n, product)) * reciprocal - 0x1p-10));
    product = multiply(q, d);
    if (n < product)
        return divideBitByBit(n, d);
    U128 rest = sub(n, product);
    const std::uint64_t oneMore = (rest.hi | (rest.lo >= d ? 1 : 0)) != 0 ? 1 : 0;
    q += oneMore;
    rest = sub(rest, U128{0, d & (0 - oneMore)});
    if (rest.hi != 0 || rest.lo >= d)
        return divideBitByBit(n, d);
    return {q, rest.lo};
}

// Shifts sig:fraction right by n bits; any 1 shifted out of the fraction is kept in its lowest
// bit ("jamming"), which is all that rounding needs to know of the bits below.
RARE U128 shiftRightJam(std::uint64_t sig, std::uint64_t fraction, int n)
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
    sig = shifted.hi + Extended::roundsUp(shifted.hi, shifted.lo);
    return Extended::fromFields(sign, (sig & Extended::kIntegerBit) != 0 ? 1 : 0, sig);
}

// Every finite result leaves through here: rounds sig + fraction / 2^64 to 64 bits at the
// given exponent, denormalising below the normal range (silent underflow) and faulting with
// Overflow when the rounded value is beyond the largest finite extended.
QUICK Extended roundPack(bool sign, int exponent, std::uint64_t sig, std::uint64_t fraction)
{
    if (exponent <= 0)
        return roundPackSubnormal(sign, exponent, sig, fraction);
    sig += Extended::roundsUp(sig, fraction);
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

RARE Extended addOther(Extended a, Extended b, bool bSign)
{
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

QUICK Extended add(Extended a, Extended b, bool negateB)
{
    const bool bSign = b.signBit() != negateB;
    if (!a.isNormal() || !b.isNormal())
        return addOther(a, b, bSign);
    const Unpacked ua{a.signBit(), a.biasedExponent(), a.significand()};
    const Unpacked ub{bSign, b.biasedExponent(), b.significand()};
    return ua.sign == ub.sign ? addMagnitudes(ua, ub) : subtractMagnitudes(ua, ub);
}

// The correctly rounded square root of a double, as one instruction where the compiler has a
// builtin for it (std::sqrt here became a library call).
inline double squareRootOfDouble(double x)
{
#if defined(__GNUC__)
    return __builtin_sqrt(x);
#else
    return std::sqrt(x);
#endif
}

// floor(sqrt(r)) and r - floor(sqrt(r))^2, for r in [2^126, 2^128), so the root has 64 bits.
struct SquareRoot {
    std::uint64_t root;
    U128 remainder;
};

// Bit by bit. The quick way below falls back to it if its estimates ever miss.
RARE SquareRoot squareRootBitByBit(U128 r)
{
    std::uint64_t x = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t candidate = x | (1ULL << bit);
        if (multiply(candidate, candidate) <= r)
            x = candidate;
    }
    return {x, sub(r, multiply(x, x))};
}

// The same from the double square root: a seed kept below the root (its error is far below
// 2^13), then one Newton step from the exact remainder, also kept below, gives the root or one
// less; one exact step settles it. No step branches on the data, and the result is checked
// exactly (x^2 <= r < (x + 1)^2), so it does not depend on the floating-point hardware.
QUICK SquareRoot integerSquareRoot(U128 r)
{
    const double seed = squareRootOfDouble(approximate(r));
    std::uint64_t x
        = Extended::kIntegerBit + static_cast<std::uint64_t>(static_cast<std::int64_t>(seed - 0x1p63 - 0x1p13));
    U128 square = multiply(x, x);
    if (r < square)
        return squareRootBitByBit(r);
    x += static_cast<std::uint64_t>(static_cast<std::int64_t>(approximate(sub(r, square)) * (0.5 / seed) - 0x1p-10));
    square = multiply(x, x);
    if (r < square)
        return squareRootBitByBit(r);
    U128 rem = sub(r, square);
    const U128 twice{x >> 63, x << 1};
    const std::uint64_t oneMore = twice < rem ? 1 : 0;  // (x + 1)^2 <= r
    rem = sub(rem, U128{twice.hi & (0 - oneMore), (twice.lo + 1) & (0 - oneMore)});
    x += oneMore;
    if (U128{x >> 63, x << 1} < rem)
        return squareRootBitByBit(r);
    return {x, rem};
}

// sig * 2^(63 + extra) for extra 0 or 1, without a branch.
constexpr U128 scaledUp(std::uint64_t sig, std::uint64_t extra)
{
    return {sig >> (1 - extra), (sig << 63) & (extra - 1)};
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
// a * 2^64 / b otherwise. The remainder against half the divisor says where the exact quotient
// lies between q and q + 1; its summary in the fraction word rounds the same way.
QUICK Extended divideSignificands(bool sign, int exponent, std::uint64_t a, std::uint64_t b)
{
    if (b == Extended::kIntegerBit)  // a power of two: the quotient is a itself
        return roundPack(sign, exponent, a, 0);
    const std::uint64_t below = a < b ? 1 : 0;
    const Division q = divide(scaledUp(a, below), b);
    const std::uint64_t rest = b - q.remainder;
    const std::uint64_t fraction = q.remainder == 0 ? 0
        : q.remainder == rest                       ? kHalf
                                                    : (q.remainder > rest ? kHalf | 1 : 1);
    return roundPack(sign, exponent - static_cast<int>(below), q.quotient, fraction);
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
    const auto [root, rem] = integerSquareRoot(radicand);
    // sqrt(R) lies in (r, r + 1) unless rem = 0; it is above r + 1/2 exactly when rem > r, and
    // never equal to it (that would make R = r^2 + r + 1/4).
    const std::uint64_t fraction = (rem.hi | rem.lo) == 0 ? 0 : (U128{0, root} < rem) ? kHalf | 1 : 1;
    return roundPack(false, halfPower + 63 + Extended::kBias, root, fraction);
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
    return DoubleFields::make(sign, 0, kept.hi + Extended::roundsUp(kept.hi, kept.lo));
}

std::uint64_t Extended::roundToInteger() const
{
    if (isZero())
        return 0;
    const Unpacked u = unpackFinite(*this);
    const int shift = kBias + 63 - u.exponent;  // bits below the units place
    const U128 kept = shift < 64 ? shiftRightWithin(u.sig, shift) : shiftRightJam(u.sig, 0, shift);
    return kept.hi + Extended::roundsUp(kept.hi, kept.lo);
}

int Extended::binaryExponent() const { return unpackFinite(*this).exponent - kBias; }

Extended operator+(Extended a, Extended b) { return add(a, b, false); }
Extended operator-(Extended a, Extended b) { return add(a, b, true); }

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
