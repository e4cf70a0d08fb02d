/*
 * Converts decimal text to Extended values and back. On the way in, scan splits the text into
 * digit runs, exponent and sign, addUpDigits turns all the mantissa digits into one integer, and
 * Scale then places the decimal point with a single power of ten. On the way out, RealToFixedText
 * brings the magnitude below 16, digitImage makes 19 decimal characters of it, and fixedForm or
 * scientificForm rounds and lays those out. Both forms rely on position 0 of that image, the carry
 * digit, to absorb a rounding that runs through nines.
 */
#include "NumericText.h"

#include "Scale.h"

#include <algorithm>
#include <limits>

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr unsigned digitValue(char c) { return static_cast<unsigned>(c - '0'); }

// What the syntax scan found: the mantissa digits on either side of the point, the exponent
// (accumulated with 32-bit wrap-around), the sign, and where the text stopped being a number.
struct ScannedNumber {
    // Both runs are views into the scanned text, so they must not outlive it.
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::uint32_t exponent = 0;
    bool negative = false;
    // Zero means the whole text was read; otherwise the one-based place of the first unusable
    // character.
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
    // Whatever s already holds goes back with the position, so digits read before the error are
    // kept.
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
    // Blanks or a sign alone fail just past the end: "-" gives position 2.
    if (i == n)
        return failAt(i);
    // Neither run needs a digit, so "." reads as zero without an error.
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
        for (; i < n && isDigit(text[i]); ++i)
            s.exponent = s.exponent * 10 + digitValue(text[i]);
        if (negativeExponent)
            s.exponent = 0U - s.exponent;
    }
    // Only leading spaces are skipped; a trailing one ends up here as an error.
    if (i < n)
        return failAt(i);
    return s;
}

// value := value * 10 + digit for every mantissa digit, each step rounded in the extended
// format. While the value stays below 2^64 every step is exact, so a machine word does the
// same work until then.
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
                // The largest 64-bit value is 18446744073709551615, so at kLimit a last digit up
                // to 5 still fits.
                if (exact < kLimit || (exact == kLimit && d <= 5)) {
                    exact = exact * 10 + d;
                    continue;
                }
                value = Extended::fromInteger(exact);
                wide = true;
            }
            // Too many digits for the format make this arithmetic throw an Overflow fault, which
            // passes out through TextToReal.
            value = value * ten + Extended::fromInteger(d);
        }
    }
    return wide ? value : Extended::fromInteger(exact);
}

// --- Writing --------------------------------------------------------------------------------

void appendDigits(std::string& out, std::uint64_t n, int count)
{
    // Pads with zeros on the left and drops digits beyond count: 36 with count 4 gives "0036".
    const std::size_t end = out.size() + static_cast<std::size_t>(count);
    out.resize(end, '0');
    for (std::size_t i = end; i-- > end - static_cast<std::size_t>(count); n /= 10)
        out[i] = static_cast<char>('0' + n % 10);
}

std::string padLeft(std::string text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    if (text.size() < w)
        text.insert(0, w - text.size(), ' ');
    return text;
}

// Adds one at position pos, carrying leftwards through nines.
void roundUpAt(std::string& digits, std::size_t pos)
{
    // Has no lower bound of its own: some digit at or left of pos must not be 9, which the image's
    // carry digit, 0 or 1, ensures.
    for (;; --pos) {
        if (digits[pos] != '9') {
            ++digits[pos];
            return;
        }
        digits[pos] = '0';
    }
}

// The decimal image of y (1 <= y < 16, or y < 10): y * 10^17 rounded to an integer, as a carry
// digit at position 0 followed by 18 digits.
std::string digitImage(Extended y)
{
    constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
    // With y below 16 the product stays under 1.6 * 10^18, which fits 64 bits and needs a carry
    // digit of at most 1.
    std::uint64_t n = (y * powers_of_ten::kSmall[17]).roundToInteger();
    std::string image(1, n >= kTenTo18 ? '1' : '0');
    if (n >= kTenTo18)
        n -= kTenTo18;
    appendDigits(image, n, 18);
    return image;
}

std::string fixedForm(std::string image, bool negative, int e, int decimals)
{
    // The units digit sits at e + 1. For 9.996 with two decimals, last is 3 and the 6 after it
    // rounds the image up to 1000..., giving "10.00".
    const auto last = static_cast<std::size_t>(e + 1 + decimals);  // position of the last digit
    if (last >= 18)
        image.append(last - 18, '0');
    else if (image[last + 1] >= '5')
        roundUpAt(image, last);
    const std::size_t first = image[0] == '0' ? 1 : 0;
    const auto point = static_cast<std::size_t>(e + 2);
    std::string text = negative ? "-" : "";
    text.append(image, first, point - first);
    if (decimals > 0) {
        text += '.';
        text.append(image, point, static_cast<std::size_t>(decimals));
    }
    return text;
}

std::string scientificForm(std::string image, bool negative, int e, int width)
{
    // The text is eight characters longer than its kept digits, so it fills widths from 10 to 26
    // exactly; narrower requests still get 10.
    const auto kept = static_cast<std::size_t>(std::clamp(width - 8, 2, 18));
    std::size_t first = 1;
    if (image[0] == '1') {
        first = 0;
        ++e;
    }
    if (kept < 18 && image[first + kept] >= '5') {
        roundUpAt(image, first + kept - 1);
        // Rounding 9.96 to two digits carries into position 0, so the mantissa restarts there as
        // 1.0 and the exponent grows by one.
        if (first == 1 && image[0] == '1') {
            first = 0;
            ++e;
        }
    }
    std::string text(1, negative ? '-' : ' ');
    text += image[first];
    text += '.';
    text.append(image, first + 1, kept - 1);
    text += 'E';
    text += e < 0 ? '-' : '+';
    appendDigits(text, static_cast<std::uint64_t>(e < 0 ? -e : e), 4);
    return text;
}

}  // namespace

TextToRealResult TextToReal(std::string_view text)
{
    const ScannedNumber s = scan(text);
    Extended value = addUpDigits(s.integerDigits, s.fractionDigits);
    // After an error the value is the bare mantissa, without sign, point or exponent: "-12.5x"
    // gives 125 and position 6.
    if (s.errorPosition != 0)
        return {value, s.errorPosition};
    // Each fraction digit made the integer ten times too large. "12.5E3" gives 125 and a scale of
    // -1 + 3 = 2, hence 12500; the unsigned sum wraps instead of overflowing.
    const std::uint32_t fractionCount = 0U - static_cast<std::uint32_t>(s.fractionDigits.size());
    value = Scale(value, static_cast<std::int32_t>(fractionCount + s.exponent));
    return {s.negative ? -value : value, 0};
}

std::string RealToFixedText(Extended value, int width, int decimals)
{
    width = std::clamp(width, 0, 255);
    // With e at most 35 in fixedForm, 216 decimals make at most 1 + 37 + 1 + 216 = 255 characters.
    decimals = std::clamp(decimals, 0, 216);
    if (value.isNaN())
        return padLeft("Nan", width);
    if (value.isInfinite())
        return padLeft(value.signBit() ? "-Inf" : "+Inf", width);

    // Normalise to 1 <= y < 16 by powers of ten estimated from the binary exponent
    // (19728 / 65536 is just below log10 2, so no step overshoots).
    const bool negative = value.signBit();
    Extended y = value.abs();
    int e = 0;
    // Values below 10 keep e = 0, so small fractions simply have leading zeros in the image.
    if (!(y < Extended::fromInteger(10))) {
        // For 1000 the binary exponent 9 gives k = 2 and y = 10; the next estimate is 0, and the
        // carry digit holds the extra ten.
        for (int k; (k = y.binaryExponent() * 19728 / 65536) != 0; e += k)
            y = Scale(y, -k);
    }
    std::string image = digitImage(y);
    // The scientific form ignores decimals and takes its precision from width.
    return padLeft(e > 35 ? scientificForm(std::move(image), negative, e, width)
                          : fixedForm(std::move(image), negative, e, decimals),
                   width);
}
