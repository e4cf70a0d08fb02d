#include "NumericText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Written {
    std::string expected;
    double value;
};

// Width 5 and 2 decimals, as the solver writes every root.
const std::vector<Written> kSolverTexts = {
    {" 0.00", 0.0},
    {"-0.00", -0.0},
    {"-0.00", -0.001},
    {" 3.00", 3},
    {"-2.00", -2},
    {"12.00", 12},
    {"100.00", 99.995},
    // Ties in the decimal image round away from zero, even a value stored just below one.
    {" 0.13", 0.125},
    {"-0.13", -0.125},
    {" 0.01", 0.005},
    {" 2.67", 2.675},
    {" 1.00", 1.005},
    {" 0.02", 0.015},
    {" 1.00", 0.995},
    {" 9.99", 9.99},
    {"10.00", 9.999},
    // Only 18 significant digits (19 from leading digits 10 to 15); the rest print as zeros.
    {"100000000000000000000.00", 1e20},
    {"1152921504606846980.00", 1152921504606846976.0},
    {"10000000000000000.00", 1e16},
    {"1000000000000000042000000000000000000.00", 1e36},
    {"12345678901234567170.00", 12345678901234567890.0},
    // The largest double below 2^120, 2^120 - 2^67 = 1329227995784915725329854470603931648: e = 35
    // with y = 13.29..., so the carry digit leads 19 digits of image, then 18 zeros.
    {"1329227995784915725000000000000000000.00", 0x1.fffffffffffffp119},
    // From 2^120 on, the short scientific form; next above it, 2^120 + 2^68 = 1.32922...e36.
    {" 1.3E+0036", 0x1p120},
    {" 1.3E+0036", 0x1.0000000000001p120},
    {" 2.7E+0036", 0x1p121},
    {" 1.3E+0038", 1.29e38},
    {" 1.0E+0041", 9.96e40},
    {"-1.0E+0037", -1e37},
    {" 1.8E+0308", std::numeric_limits<double>::max()},
    {" 0.00", std::numeric_limits<double>::denorm_min()},
    {" +Inf", std::numeric_limits<double>::infinity()},
    {" -Inf", -std::numeric_limits<double>::infinity()},
    {"  Nan", std::numeric_limits<double>::quiet_NaN()},
};

TEST(RealToFixedText, WritesSolverFields)
{
    for (const Written& w : kSolverTexts)
        EXPECT_EQ(RealToFixedText(Extended::fromDouble(w.value), 5, 2), w.expected) << std::hexfloat << w.value;
}

struct Formatted {
    std::string expected;
    double value;
    int width;
    int decimals;
};

const std::vector<Formatted> kOtherFormats = {
    {"3", 3.0, 0, 0},
    {"    -2.5", -2.5, 8, 1},
    {"0.12500000000000000000", 0.125, 1, 20},  // zeros appended past the image
    {"3", 2.5, 0, 0},  // half up, not to even
    {" 1.329E+0036", 0x1p120, 12, 2},
    {"   1.32922799578491587E+0036", 0x1p120, 28, 2},  // 18 digits at most, not rounded
    {"+Inf", std::numeric_limits<double>::infinity(), 2, 2},
    {"0.00", 0.0, -7, 2},
    {std::string(251, ' ') + "0.00", 0.0, 400, 2},
};

TEST(RealToFixedText, HonoursWidthAndDecimals)
{
    for (const Formatted& f : kOtherFormats)
        EXPECT_EQ(RealToFixedText(Extended::fromDouble(f.value), f.width, f.decimals), f.expected)
            << std::hexfloat << f.value << " width " << f.width << " decimals " << f.decimals;
}

TEST(RealToFixedText, CarriesIntoANewLeadingDigit)
{
    // 9.9999999999999999999 rounds its image up to 10^18: the carry digit starts the number.
    const Extended nearlyTen = Extended::fromEncoding(16383 + 3, 0xA000000000000000ULL - 1).value();
    EXPECT_EQ(RealToFixedText(nearlyTen, 5, 2), "10.00");
}

TEST(RealToFixedText, StaysWithin255Characters)
{
    const double largest = std::numeric_limits<double>::max();
    const std::string text = RealToFixedText(Extended::fromDouble(0x1p119), 255, 216);
    EXPECT_EQ(text.size(), 255U);
    EXPECT_EQ(RealToFixedText(Extended::fromDouble(-largest), 300, 300).size(), 255U);
}

}  // namespace
