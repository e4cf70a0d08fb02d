#include "FaultKind.h"
#include "NumericText.h"
#include "Scale.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <random>

#include <string>
#include <vector>

namespace {

struct Read {
    std::string text;
    double value;  // compared bit for bit, so the sign of zero counts
    ErrorPosition errorPosition;
};

const double kInf = std::numeric_limits<double>::infinity();

const std::vector<Read> kReads = {
    // Syntax failures, with the mantissa read before them.
    {"", 0, 1},
    {" ", 0, 2},
    {"-", 0, 2},
    {"+", 0, 2},
    {"   -", 0, 5},
    {"E", 0, 2},
    {"1e", 1, 3},
    {"1e+", 1, 4},
    {"1,5", 1, 2},
    {"1.5 ", 15, 4},
    {"\t1", 0, 1},
    {"1.2.3", 12, 4},
    {"1e5e5", 1, 4},
    {"--1", 0, 2},
    {"- 1", 0, 2},
    {"12a", 12, 3},
    {std::string("1\0002", 3), 1, 2},
    {"\xb2", 0, 1},  // a Latin-1 superscript two is no digit
    // Numbers.
    {" 1.5", 1.5, 0},
    {"+1.5", 1.5, 0},
    {"1.5", 1.5, 0},
    {"15e-1", 1.5, 0},
    {".15E1", 1.5, 0},
    {"5.", 5, 0},
    {".5", 0.5, 0},
    {"1E+2", 100, 0},
    {"1e-2", 0.01, 0},
    {"0.1", 0.1, 0},
    {"1152921504606846976", 1152921504606846976.0, 0},
    {"18446744073709551615", 18446744073709551615.0, 0},
    {"123456789012345678901234567890", 123456789012345678901234567890.0, 0},
    {"1.7976931348623157e308", 1.7976931348623157e308, 0},
    {"4.9406564584124654e-324", 4.9406564584124654e-324, 0},
    {"1e-400", 0, 0},
    // No digits at all reads as zero; the sign comes last.
    {".", 0, 0},
    {"-.", -0.0, 0},
    {"+.e-3", 0, 0},
    {"e5", 0, 0},
    {"-0", -0.0, 0},
    // Scale exponents from 5120 on read as infinity, from -5120 down as zero.
    {"0e5120", kInf, 0},
    {"-0e5120", -kInf, 0},
    {"0.1e5121", kInf, 0},
    {"1e-5120", 0, 0},
    {"0.1e-5119", 0, 0},
    {"-1e-5120", -0.0, 0},
    {"1e-4940", 0, 0},
};

// Exponents and scale exponents (the exponent less the fraction digits) past the 32-bit range
// read as from 5120 or -5120 on, without wrapping; they do not move an error position.
const std::vector<Read> kHugeExponents = {
    {"1e4294967296", kInf, 0},
    {"1e4294967295", kInf, 0},
    {"1e4294967297", kInf, 0},
    {"1969.8E+4294966875", kInf, 0},
    {"-1e4294967296", -kInf, 0},
    {"0e4294967296", kInf, 0},
    {"-0e4294967296", -kInf, 0},
    {"1e2147483648", kInf, 0},
    {"1e2147483647", kInf, 0},
    {"0.1e2147483648", kInf, 0},  // the exponent is past the range, the scale exponent not
    {"1e99999999999999999999", kInf, 0},
    {"1e" + std::string(5000, '9'), kInf, 0},
    {"1e-4294967296", 0, 0},
    {"-1e-4294967296", -0.0, 0},
    {"0e-4294967296", 0, 0},
    {"1e-2147483648", 0, 0},
    {"0.1e-2147483648", 0, 0},  // the exponent fits, the scale exponent not
    {"-0.1e-2147483648", -0.0, 0},
    {"0e-2147483648", 0, 0},
    {"1e-2147483649", 0, 0},
    {"1e-99999999999999999999", 0, 0},
    {"-5e-" + std::string(5000, '9'), -0.0, 0},
    // Leading zeros count for nothing, however many.
    {"1e" + std::string(40, '0') + "5", 100000, 0},
    {"25e-" + std::string(40, '0') + "1", 2.5, 0},
    // Not numbers: the unscaled mantissa and the position as for any exponent.
    {"1e4294967296x", 1, 13},
    {"-1.5e-4294967296.5", 15, 17},
    {"1e99999999999999999999 ", 1, 23},
    {"0e4294967296e", 0, 13},
    {"1e+-4294967296", 1, 4},
};

void expectReads(const std::vector<Read>& reads)
{
    for (const Read& r : reads) {
        const TextToRealResult result = TextToReal(r.text);
        EXPECT_EQ(result.errorPosition, r.errorPosition) << '"' << r.text << '"';
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.value.toDouble()), std::bit_cast<std::uint64_t>(r.value))
            << '"' << r.text << "\" read as " << result.value.toDouble();
    }
}

TEST(TextToReal, ReadsValueAndErrorPosition) { expectReads(kReads); }

TEST(TextToReal, ReadsHugeExponentsAsTheEndOfTheRange) { expectReads(kHugeExponents); }

// A number text is its mantissa digits scaled by the exponent less the fraction digits, for
// random exponents over the whole 32-bit range and past it, many near its ends and near the
// scale step's 5120, written with leading zeros and signs.
TEST(TextToReal, ScalesByTheExponentLessTheFractionDigits)
{
    std::mt19937_64 rng(11);
    const auto pick = [&](std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(high - low + 1));
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i < 20000; ++i) {
        std::string integerDigits(static_cast<std::size_t>(pick(0, 6)), '0'),
            fractionDigits(static_cast<std::size_t>(pick(0, 25)), '0');
        for (char& c : integerDigits)
            c = static_cast<char>('0' + rng() % 10);
        for (char& c : fractionDigits)
            c = static_cast<char>('0' + rng() % 10);
        std::int64_t n;
        switch (i % 5) {
        case 0:
            n = pick(kMin - 40, kMin + 40);
            break;
        case 1:
            n = pick(kMax - 40, kMax + 40);
            break;
        case 2:
            n = pick(-5200, 5200);
            break;
        case 3:
            n = pick(kMin, kMax);
            break;
        default:
            n = pick(-(std::int64_t{1} << 40), std::int64_t{1} << 40);
        }
        const std::int64_t m = n - static_cast<std::int64_t>(fractionDigits.size());
        const std::string magnitude
            = std::string(static_cast<std::size_t>(pick(0, 2)), '0') + std::to_string(n < 0 ? -n : n);
        const std::string text = (i % 3 == 0 ? "-" : "") + integerDigits
            + (i % 4 == 0 && fractionDigits.empty() ? "" : ".") + fractionDigits + (i % 2 == 0 ? "e" : "E")
            + (n < 0             ? "-"
                    : i % 4 == 1 ? "+"
                                 : "")
            + magnitude;
        const Extended mantissa = TextToReal(integerDigits + fractionDigits).value;
        std::optional<Extended> expected;
        try {
            expected = Scale(mantissa, m);
        } catch (const FloatingPointFault&) {
        }
        try {
            const TextToRealResult read = TextToReal(text);
            ASSERT_EQ(read.errorPosition, 0) << text;
            ASSERT_TRUE(expected) << text << " read without the overflow";
            const Extended value = i % 3 == 0 ? -*expected : *expected;
            ASSERT_EQ(read.value.signExponent(), value.signExponent()) << text;
            ASSERT_EQ(read.value.significand(), value.significand()) << text;
        } catch (const FloatingPointFault& f) {
            ASSERT_EQ(f.kind(), FaultKind::Overflow) << text;
            ASSERT_FALSE(expected) << text << " overflowed";
        }
    }
}

TEST(TextToReal, ReadsExtendedPrecisionBeforeRounding)
{
    // 2^64 + 1 needs 65 bits: the last step of adding up the digits rounds it to 2^64.
    const Extended read = TextToReal("18446744073709551617").value;
    EXPECT_EQ(read.signExponent(), 16383 + 64);
    EXPECT_EQ(read.significand(), 1ULL << 63);
    // 2^64 - 1 still fits exactly.
    EXPECT_EQ(TextToReal("18446744073709551615").value.significand(), ~0ULL);
}

TEST(TextToReal, LongMantissasAddUpAsTheirDigitsSay)
{
    // Each digit as value * 10 + digit, both rounded, then the scale step: the reading's
    // shortcuts (a machine word below 2^64, no addition where a digit cannot count) must give
    // the same bits.
    std::mt19937_64 rng(7);
    const Extended ten = Extended::fromInteger(10);
    for (int i = 0; i < 300; ++i) {
        std::string digits(1 + rng() % 120, '0');
        for (char& c : digits)
            c = static_cast<char>('0' + rng() % 10);
        if (i % 3 == 0)
            digits.replace(rng() % digits.size(), 1, std::string(1 + rng() % 30, i % 2 == 0 ? '9' : '0'));
        Extended expected;
        for (const char c : digits)
            expected = expected * ten + Extended::fromInteger(static_cast<std::uint64_t>(c - '0'));
        const std::string text = "0." + digits;
        const Extended read = TextToReal(text).value;
        const Extended scaled = Scale(expected, -static_cast<std::int32_t>(digits.size()));
        ASSERT_EQ(read.signExponent(), scaled.signExponent()) << text;
        ASSERT_EQ(read.significand(), scaled.significand()) << text;
    }
}

FaultKind faultOf(const std::string& text)
{
    try {
        TextToReal(text);
    } catch (const FloatingPointFault& f) {
        return f.kind();
    }
    ADD_FAILURE() << "no fault for a text of " << text.size() << " characters";
    return FaultKind::InvalidOperation;
}

TEST(TextToReal, OverflowsBeyondTheExtendedRange)
{
    EXPECT_EQ(faultOf("1e4933"), FaultKind::Overflow);
    EXPECT_EQ(faultOf("1e5119"), FaultKind::Overflow);
    EXPECT_EQ(faultOf("1.5e5120"), FaultKind::Overflow);  // a scale exponent of 5119
    EXPECT_EQ(faultOf(std::string(4933, '9') + "x"), FaultKind::Overflow);  // while adding up digits
    EXPECT_EQ(faultOf("0." + std::string(4933, '9')), FaultKind::Overflow);
    EXPECT_NO_THROW(TextToReal("1e4932"));
    EXPECT_NO_THROW(TextToReal(std::string(4932, '9')));
}

TEST(TextToReal, TakesLongTexts)
{
    const std::string zeros(1 << 20, '0');
    EXPECT_EQ(TextToReal(zeros).errorPosition, 0);
    EXPECT_EQ(TextToReal(zeros + "1").value.toDouble(), 1.0);
    EXPECT_EQ(TextToReal("0." + zeros + "1e1048577").value.toDouble(), 1.0);
    EXPECT_EQ(TextToReal(zeros + "x").errorPosition, (1 << 20) + 1);
    // A scale exponent of -2^31 - 2^20 - 1: below the 32-bit range by the fraction digits alone.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToReal("0." + zeros + "1e-2147483648").value.toDouble()), 0U);
}

}  // namespace
