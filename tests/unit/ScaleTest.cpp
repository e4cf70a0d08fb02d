#include "Scale.h"
#include "FaultKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
    EXPECT_NO_THROW(Scale(Extended::fromInteger(1), 4932));
    EXPECT_THROW(Scale(Extended::fromInteger(1), 4933), FloatingPointFault);
    // Quotients below the extended range underflow silently to a subnormal, then zero.
    const Extended tiny = Scale(Extended::fromInteger(1), -4940);
    EXPECT_EQ(tiny.biasedExponent(), 0);
    EXPECT_FALSE(tiny.isZero());
    EXPECT_TRUE(Scale(Extended::fromInteger(1), -5000).isZero());
}

}  // namespace
