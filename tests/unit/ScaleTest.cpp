#include "Scale.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A plain big natural number, little-endian in 32-bit limbs, for exact checks.
struct Natural {
    std::vector<std::uint32_t> limbs{0};

    static Natural powerOfTen(int n)
    {
        Natural x;
        x.limbs = {1};
        for (int i = 0; i < n; ++i)
            x.multiplyAdd(10, 0);
        return x;
    }
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto& limb : limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    Natural shiftedLeft(int bits) const
    {
        Natural x;
        x.limbs.assign(limbs.size() + static_cast<std::size_t>(bits / 32) + 1, 0);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const std::uint64_t wide = std::uint64_t{limbs[i]} << (bits % 32);
            x.limbs[i + static_cast<std::size_t>(bits / 32)] |= static_cast<std::uint32_t>(wide);
            x.limbs[i + static_cast<std::size_t>(bits / 32) + 1] |= static_cast<std::uint32_t>(wide >> 32);
        }
        return x;
    }
    static Natural of(std::uint64_t v)
    {
        Natural x;
        x.limbs = {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
        return x;
    }
    int bitLength() const
    {
        for (std::size_t i = limbs.size(); i-- > 0;)
            if (limbs[i] != 0)
                return static_cast<int>(i) * 32 + 32 - std::countl_zero(limbs[i]);
        return 0;
    }
    bool bit(int i) const { return i >= 0 && ((limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1) != 0; }
    friend int compare(const Natural& a, const Natural& b)
    {
        const std::size_t n = std::max(a.limbs.size(), b.limbs.size());
        for (std::size_t i = n; i-- > 0;) {
            const std::uint32_t x = i < a.limbs.size() ? a.limbs[i] : 0;
            const std::uint32_t y = i < b.limbs.size() ? b.limbs[i] : 0;
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    }
};

// The entry sig * 2^q is the extended value nearest to 10^n when 10^n lies within half a unit
// in the last place of it: 4 sig - g <= 4 * 10^n / 2^q <= 4 sig + 2, where the gap below is
// g = 1 for sig = 2^63 (the next value down has a finer spacing) and 2 otherwise. Both sides
// are scaled by 2^s to be integers.
void expectNearest(Extended entry, int n)
{
    ASSERT_TRUE(entry.significand() >> 63) << "10^" << n << " not normalised";
    const std::uint64_t sig = entry.significand();
    const int q = entry.biasedExponent() - Extended::kBias - 63;
    const int s = q < 0 ? -q : 0;
    const Natural scaledPower = Natural::powerOfTen(n).shiftedLeft(2 + s);
    Natural lower = Natural::of(sig - 1);
    lower.multiplyAdd(4, sig == 1ULL << 63 ? 3 : 2);
    Natural upper = Natural::of(sig);
    upper.multiplyAdd(4, 2);
    const int below = compare(lower.shiftedLeft(q + s), scaledPower);
    const int above = compare(scaledPower, upper.shiftedLeft(q + s));
    EXPECT_LE(below, 0) << "10^" << n << " is nearer the next value down";
    EXPECT_LE(above, 0) << "10^" << n << " is nearer the next value up";
    if (below == 0 || above == 0) {
        EXPECT_EQ(sig % 2, 0U) << "10^" << n << " is a tie that should round to even";
    }
}

TEST(PowersOfTen, EachEntryIsTheNearestExtendedValue)
{
    for (int i = 0; i < 32; ++i)
        expectNearest(powers_of_ten::kSmall[static_cast<std::size_t>(i)], i);
    for (int i = 1; i < 16; ++i)
        expectNearest(powers_of_ten::kMiddle[static_cast<std::size_t>(i)], 32 * i);
    for (int i = 1; i < 10; ++i)
        expectNearest(powers_of_ten::kLarge[static_cast<std::size_t>(i)], 512 * i);
}

TEST(Scale, LimitsOfTheScaleExponent)
{
    const Extended three = Extended::fromInteger(3);
    EXPECT_EQ(Scale(three, 0), three);
    EXPECT_TRUE(Scale(three, 5120).isInfinite());
    EXPECT_FALSE(Scale(three, 5120).signBit());
    EXPECT_TRUE(Scale({}, 5120).isInfinite());
    EXPECT_TRUE(Scale(three, -5120).isZero());
    EXPECT_TRUE(Scale(three, INT32_MIN).isZero());
    EXPECT_TRUE(Scale(three, INT32_MAX).isInfinite());
    EXPECT_TRUE(Scale(three, INT64_MIN).isZero());
    EXPECT_TRUE(Scale(three, INT64_MAX).isInfinite());
    EXPECT_TRUE(Scale(three, std::int64_t{1} << 32).isInfinite());  // no 32-bit wrap to 0
    EXPECT_TRUE(Scale(three, -(std::int64_t{1} << 32) - 1).isZero());  // nor to -1
    EXPECT_NO_THROW(Scale(Extended::fromInteger(1), 4932));
    EXPECT_THROW(Scale(Extended::fromInteger(1), 4933), FloatingPointFault);
    // Quotients below the extended range underflow silently to a subnormal, then zero.
    const Extended tiny = Scale(Extended::fromInteger(1), -4940);
    EXPECT_EQ(tiny.biasedExponent(), 0);
    EXPECT_FALSE(tiny.isZero());
    EXPECT_TRUE(Scale(Extended::fromInteger(1), -5000).isZero());
}

#ifdef HAVE_X87_REFERENCE

// 10^n rounded to 64 bits, for the x87 side: read straight off the exact big integer 10^n (its
// top 64 bits, rounded to nearest even on all the bits below). The table is built another way
// (from 5^n, raised in steps, at compile time), and the entry check above ties it to the exact
// value on its own, so the x87 side shares nothing with the code under test but the steps.
long double nearestOnX87(int n)
{
    const Natural power = Natural::powerOfTen(n);
    const int length = power.bitLength();
    std::uint64_t sig = 0;
    for (int i = length - 1; i >= length - 64; --i)
        sig = (sig << 1) | (power.bit(i) ? 1 : 0);
    int scale = length - 64;  // of the last bit kept
    bool sticky = false;
    for (int i = 0; i < length - 65; ++i)
        sticky = sticky || power.bit(i);
    if (power.bit(length - 65) && (sticky || (sig & 1) != 0) && ++sig == 0) {
        sig = 1ULL << 63;
        ++scale;
    }
    return std::ldexp(static_cast<long double>(sig), scale);  // both exact on the x87
}

struct X87Factors {
    std::array<long double, 32> small{};
    std::array<long double, 16> middle{};
    std::array<long double, 10> large{};
    X87Factors()
    {
        for (int i = 0; i < 32; ++i)
            small[static_cast<std::size_t>(i)] = nearestOnX87(i);
        for (int i = 1; i < 16; ++i)
            middle[static_cast<std::size_t>(i)] = nearestOnX87(32 * i);
        for (int i = 1; i < 10; ++i)
            large[static_cast<std::size_t>(i)] = nearestOnX87(512 * i);
    }
};

// The scale step on the x87: the small, the middle and the large factor, in that order, each
// product or quotient rounded to the extended format.
long double scaleOnX87(long double v, int m, const X87Factors& f)
{
    const auto magnitude = static_cast<unsigned>(m > 0 ? m : -m);
    const long double factors[] = {f.small[magnitude % 32], f.middle[(magnitude / 32) % 16], f.large[magnitude / 512]};
    volatile long double r = v;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0 && factors[i] == 0)
            continue;  // no middle or large factor
        r = m > 0 ? r * factors[i] : r / factors[i];
    }
    return r;
}

// Mantissas of every kind: the edges of the range and of the significand, and random ones
// (integers as the reading gives them, and values anywhere in the range).
std::vector<Extended> mantissas(std::mt19937_64& rng)
{
    std::vector<Extended> v = {Extended::zero(), Extended::zero(true), Extended::fromInteger(1),
        Extended::fromInteger(9), Extended::fromInteger(10), Extended::fromInteger(~0ULL),
        Extended::fromInteger(1ULL << 63), Extended::fromInteger(12345678901234567ULL), Extended::kLargestFinite,
        -Extended::kLargestFinite, Extended::fromFields(false, 1, 1ULL << 63), Extended::fromFields(false, 0, 1),
        Extended::fromFields(false, 0, ~0ULL >> 1), Extended::kInfinity, -Extended::kInfinity,
        Extended::fromFields(false, Extended::kMaxBiasedExponent, (3ULL << 62) | 12345)};
    for (int i = 0; i < 24; ++i)
        v.push_back(Extended::fromInteger(rng() >> (rng() % 64)));
    for (int i = 0; i < 24; ++i) {
        const auto exponent = static_cast<int>(1 + rng() % (Extended::kMaxBiasedExponent - 1));
        v.push_back(Extended::fromFields(rng() % 2 != 0, exponent, rng() | Extended::kIntegerBit));
    }
    return v;
}

TEST(ScaleAgainstX87, EveryScaleExponent)
{
    const X87Factors factors;
    std::mt19937_64 rng(20261222);
    for (int m = -5119; m <= 5119; ++m) {
        for (const Extended x : mantissas(rng)) {
            const volatile long double hx = toHardware(x);
            const Result soft = run([&] { return Scale(x, m); });
            const Result hard = hardware([&] { return scaleOnX87(hx, m, factors); });
            if (soft != hard) {
                ADD_FAILURE() << "Scale(" << hex(x) << ", " << m << "): soft " << soft.text() << ", x87 "
                              << hard.text();
                return;
            }
        }
    }
}

#else

TEST(ScaleAgainstX87, EveryScaleExponent) { GTEST_SKIP() << "no x87 with glibc on this machine to compare against"; }

#endif

}  // namespace
