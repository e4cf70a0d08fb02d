// TextToReal: a syntax scan, then the mantissa digits added up, then the scale step.
#include "NumericText.h"

#include "Scale.h"

#include <algorithm>
#include <limits>

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr unsigned digitValue(char c) { return static_cast<unsigned>(c - '0'); }

// An exponent's magnitude stops growing once it reaches this (ten times it and a digit still fit
// 64 bits). No text in memory comes near 2^59 characters (no address space holds them), so the
// exponent less the fraction digits cannot overflow, and a stopped exponent still gives a scale
// exponent of 5120 or more when positive and -5120 or less when negative, as its further
// digits would.
constexpr std::uint64_t kExponentLimit = std::uint64_t{1} << 59;

// What the syntax scan found: the mantissa digits on either side of the point, the exponent
// (its magnitude stopped past kExponentLimit), the sign, and where the text stopped being a
// number.
struct ScannedNumber {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
    bool negative = false;
    ErrorPosition errorPosition = 0;
};

ErrorPosition positionOf(std::size_t index)
{
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<ErrorPosition>::max());
    return static_cast<ErrorPosition>(std::min(index + 1, kMax));
}

ScannedNumber scan(std::string_view text)
{
    ScannedNumber s;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto digitsFrom = [&](std::size_t start) {
        while (i < n && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    const auto failAt = [&](std::size_t index) {
        s.errorPosition = positionOf(index);
        return s;
    };

    if (n == 0)
        return failAt(0);
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        s.negative = text[i++] == '-';
    if (i == n)
        return failAt(i);
    s.integerDigits = digitsFrom(i);
    if (i < n && text[i] == '.') {
        ++i;
        s.fractionDigits = digitsFrom(i);
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (i == n || !isDigit(text[i]))
            return failAt(i);
        // The magnitude in a local unsigned word, the sign put on at the end, which runs fewer
        // instructions than a signed field grown in place (bench/README.md).
        std::uint64_t exponent = 0;
        for (; i < n && isDigit(text[i]); ++i)
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + digitValue(text[i]);
        s.exponent = negativeExponent ? -static_cast<std::int64_t>(exponent) : static_cast<std::int64_t>(exponent);
    }
    if (i < n)
        return failAt(i);
    return s;
}

// value := value * 10 + digit for every mantissa digit, each step rounded in the extended
// format. While the value stays below 2^64 every step is exact, so a machine word does the
// same work until then. From 2^68 on a digit is below half the value's last place, so adding it
// gives the value back: only the product is left to round.
Extended addUpDigits(std::string_view integerDigits, std::string_view fractionDigits)
{
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    const Extended ten = Extended::fromInteger(10);
    std::uint64_t exact = 0;
    Extended value;
    bool wide = false;
    for (const std::string_view digits : {integerDigits, fractionDigits}) {
        for (const char c : digits) {
            const unsigned d = digitValue(c);
            if (!wide) {
                if (exact < kLimit || (exact == kLimit && d <= 5)) {
                    exact = exact * 10 + d;
                    continue;
                }
                value = Extended::fromInteger(exact);
                wide = true;
            }
            value = value * ten;
            if (value.biasedExponent() < Extended::kBias + 68 && d != 0)
                value = value + Extended::fromInteger(d);
        }
    }
    return wide ? value : Extended::fromInteger(exact);
}

// The power of ten the mantissa is scaled by: the exponent, one down per fraction digit (no
// clamp of the count needed, see kExponentLimit).
std::int64_t scaleExponent(const ScannedNumber& s)
{
    return s.exponent - static_cast<std::int64_t>(s.fractionDigits.size());
}

}  // namespace

TextToRealResult TextToReal(std::string_view text)
{
    const ScannedNumber s = scan(text);
    const Extended mantissa = addUpDigits(s.integerDigits, s.fractionDigits);
    if (s.errorPosition != 0)
        return {mantissa, s.errorPosition};
    const Extended value = Scale(mantissa, scaleExponent(s));
    return {s.negative ? -value : value, 0};
}
