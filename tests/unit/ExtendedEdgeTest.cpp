// Single operands at the edges the random differential test almost never meets: a difference
// whose whole first word cancels, the rounding carry past the largest double, a NaN in a
// difference, comparisons with NaN and signed zeros, and the faults' messages. Each expectation
// is exact.
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

constexpr int kBias = Extended::kBias;

// 2^e - (2^e - 2^(e - 64)) = 2^(e - 64): normal while e - 64 >= 1, subnormal below.
TEST(ExtendedEdges, DifferenceCancellingTheWholeFirstWord)
{
    for (const int e : {2, 3, 40, 64, 65, 66, 200, kBias, 0x7FFE}) {
        for (const bool sign : {false, true}) {
            const Extended a = Extended::fromFields(sign, e, Extended::kIntegerBit);
            const Extended b = Extended::fromFields(sign, e - 1, ~0ULL);
            const Extended exact = e - 64 >= 1 ? Extended::fromFields(sign, e - 64, Extended::kIntegerBit)
                                               : Extended::fromFields(sign, 0, 1ULL << (e - 2));
            EXPECT_EQ(run([&] { return a - b; }), run([&] { return exact; })) << e;
            EXPECT_EQ(run([&] { return b - a; }), run([&] { return -exact; })) << e;
            EXPECT_EQ(run([&] { return a + -b; }), run([&] { return exact; })) << e;
        }
    }
}

// Just below the largest double's rounding boundary it rounds to DBL_MAX; from the boundary on,
// the rounding carries past it and overflows.
TEST(ExtendedEdges, RoundingToDoubleCarriesPastTheLargest)
{
    const int top = kBias + 1023;
    const std::uint64_t half = 1ULL << 10;  // of the double's last place, in the 11 bits dropped
    const std::uint64_t kept = ~0ULL << 11;
    struct Row {
        std::uint64_t sig;
        bool overflows;
    };
    for (const Row row : {Row{kept | (half - 1), false}, Row{kept | half, true}, Row{~0ULL, true}, Row{kept, false}}) {
        for (const bool sign : {false, true}) {
            const Extended x = Extended::fromFields(sign, top, row.sig);
            if (row.overflows) {
                EXPECT_THROW(x.toDouble(), FloatingPointFault) << hex(x);
            } else {
                EXPECT_EQ(x.toDouble(), sign ? -DBL_MAX : DBL_MAX) << hex(x);
            }
        }
    }
}

TEST(ExtendedEdges, ComparisonsWithNaNAndZeros)
{
    const Extended nan = Extended::fromFields(false, Extended::kMaxBiasedExponent, 3ULL << 62);
    const Extended zero{}, one = Extended::fromInteger(1), minusOne = -one;
    for (const Extended x : {nan, zero, -zero, one, Extended::kInfinity}) {
        EXPECT_FALSE(nan == x);
        EXPECT_FALSE(x == nan);
        EXPECT_FALSE(nan < x);
        EXPECT_FALSE(x < nan);
    }
    EXPECT_TRUE(zero == -zero);
    EXPECT_FALSE(zero < -zero || -zero < zero);
    EXPECT_TRUE(minusOne < -zero && -zero < one && minusOne < one && !(one < minusOne));
    EXPECT_TRUE(-Extended::fromInteger(2) < minusOne && !(minusOne < -Extended::fromInteger(2)));
    EXPECT_FALSE(one == minusOne);
}

// A difference hands a quiet NaN operand back as it is, sign included, as a sum does: the
// subtrahend's sign is not flipped first. Of two with the same payload the positive one wins.
TEST(ExtendedEdges, DifferenceGivesANaNOperandBackAsItIs)
{
    const Extended nan = Extended::fromFields(false, Extended::kMaxBiasedExponent, 3ULL << 62);
    const Extended subnormal = Extended::fromFields(true, 0, 5);
    for (const Extended n : {nan, -nan}) {
        for (const Extended x : {Extended::fromInteger(1), Extended{}, -Extended::kInfinity, subnormal}) {
            EXPECT_EQ(hex(x - n), hex(n)) << hex(x);
            EXPECT_EQ(hex(n - x), hex(n)) << hex(x);
            EXPECT_EQ(hex(x + n), hex(n)) << hex(x);
        }
    }
    EXPECT_EQ(hex(-nan - nan), hex(nan));
    EXPECT_EQ(hex(nan - -nan), hex(nan));
}

// An outside encoding is taken as it is when canonical and refused otherwise.
TEST(ExtendedEdges, EncodingsFromOutside)
{
    struct Row {
        std::uint16_t signExponent;
        std::uint64_t significand;
        bool canonical;
    };
    const Row rows[] = {
        {0x0000, 0, true},  // +0
        {0x8000, 1, true},  // the smallest subnormal, negative
        {0x3FFF, 1ULL << 63, true},  // 1
        {0xFFFF, 1ULL << 63, true},  // -infinity
        {0x7FFF, 3ULL << 62, true},  // a quiet NaN
        {0x3FFF, 1ULL << 62, false},  // an unnormal
        {0x0000, 1ULL << 63, false},  // a pseudo-denormal
        {0x7FFF, 0, false},  // a pseudo-infinity
        {0x7FFF, 1ULL << 62, false},  // a pseudo-NaN
    };
    for (const Row& row : rows) {
        const std::optional<Extended> x = Extended::fromEncoding(row.signExponent, row.significand);
        ASSERT_EQ(x.has_value(), row.canonical) << std::hex << row.signExponent << ':' << row.significand;
        if (x) {
            EXPECT_EQ(x->signExponent(), row.signExponent);
            EXPECT_EQ(x->significand(), row.significand);
        }
    }
}

TEST(FloatingPointFault, NamesItsKind)
{
    struct Row {
        FaultKind kind;
        const char* message;
    };
    for (const Row row : {Row{FaultKind::InvalidOperation, "Invalid floating point operation"},
             Row{FaultKind::DivisionByZero, "Floating point division by zero"},
             Row{FaultKind::Overflow, "Floating point overflow"}}) {
        const FloatingPointFault fault(row.kind);
        EXPECT_EQ(fault.kind(), row.kind);
        EXPECT_STREQ(fault.what(), row.message);
    }
}

}  // namespace
