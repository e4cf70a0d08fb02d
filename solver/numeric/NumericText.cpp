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
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::uint32_t exponent = 0;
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
        for (; i < n && isDigit(text[i]); ++i)
            s.exponent = s.exponent * 10 + digitValue(text[i]);
        if (negativeExponent)
            s.exponent = 0U - s.exponent;
    }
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
                if (exact < kLimit || (exact == kLimit && d <= 5)) {
                    exact = exact * 10 + d;
                    continue;
                }
                value = Extended::fromInteger(exact);
                wide = true;
            }
            value = value * ten + Extended::fromInteger(d);
        }
    }
    return wide ? value : Extended::fromInteger(exact);
}

// --- Writing --------------------------------------------------------------------------------

// The decimal image of y (1 <= y < 16, or y < 10): y * 10^17 rounded to an integer, as a carry
// digit at position 0 followed by 18 digits, and zeros beyond as far as asked for.
class DigitImage {
public:
    static constexpr std::size_t kCapacity = 256;  // 19 digits, and zeros up to 36 + 1 + 216

    explicit DigitImage(Extended y)
    {
        constexpr std::uint64_t kTenTo9 = 1'000'000'000;
        constexpr std::uint64_t kTenTo18 = kTenTo9 * kTenTo9;
        std::uint64_t n = (y * powers_of_ten::kSmall[17]).roundToInteger();
        digits_[0] = n >= kTenTo18 ? '1' : '0';
        if (n >= kTenTo18)
            n -= kTenTo18;
        // Two halves of nine digits each, in 32-bit arithmetic.
        writeNine(static_cast<std::uint32_t>(n / kTenTo9), 1);
        writeNine(static_cast<std::uint32_t>(n % kTenTo9), 10);
        std::fill(digits_ + 19, digits_ + kCapacity, '0');
    }

    char operator[](std::size_t pos) const { return digits_[pos]; }
    const char* at(std::size_t pos) const { return digits_ + pos; }

    // Adds one at position pos, carrying leftwards through nines.
    void roundUpAt(std::size_t pos)
    {
        for (;; --pos) {
            if (digits_[pos] != '9') {
                ++digits_[pos];
                return;
            }
            digits_[pos] = '0';
        }
    }

private:
    void writeNine(std::uint32_t n, std::size_t first)
    {
        for (std::size_t i = first + 9; i-- > first; n /= 10)
            digits_[i] = static_cast<char>('0' + n % 10);
    }

    char digits_[kCapacity];
};

// Text assembled in a fixed buffer, then right-aligned in its field; never cut.
class FieldText {
public:
    void put(char c) { text_[size_++] = c; }
    void put(const char* digits, std::size_t count)
    {
        std::copy(digits, digits + count, text_ + size_);
        size_ += count;
    }
    void putFourDigits(int n)
    {
        for (int divisor : {1000, 100, 10, 1})
            put(static_cast<char>('0' + n / divisor % 10));
    }
    std::string inField(int width) const
    {
        const auto w = static_cast<std::size_t>(width);
        std::string field(w > size_ ? w - size_ : 0, ' ');
        field.append(text_, size_);
        return field;
    }

private:
    char text_[DigitImage::kCapacity];
    std::size_t size_ = 0;
};

std::string fixedForm(DigitImage& image, bool negative, int e, int width, int decimals)
{
    const auto last = static_cast<std::size_t>(e + 1 + decimals);  // position of the last digit
    if (last < 18 && image[last + 1] >= '5')
        image.roundUpAt(last);  // from 18 digits on, the zeros beyond the image are printed as they are
    const std::size_t first = image[0] == '0' ? 1 : 0;
    const auto point = static_cast<std::size_t>(e + 2);
    FieldText text;
    if (negative)
        text.put('-');
    text.put(image.at(first), point - first);
    if (decimals > 0) {
        text.put('.');
        text.put(image.at(point), static_cast<std::size_t>(decimals));
    }
    return text.inField(width);
}

std::string scientificForm(DigitImage& image, bool negative, int e, int width)
{
    const auto kept = static_cast<std::size_t>(std::clamp(width - 8, 2, 18));
    std::size_t first = 1;
    if (image[0] == '1') {
        first = 0;
        ++e;
    }
    if (kept < 18 && image[first + kept] >= '5') {
        image.roundUpAt(first + kept - 1);
        if (first == 1 && image[0] == '1') {
            first = 0;
            ++e;
        }
    }
    FieldText text;
    text.put(negative ? '-' : ' ');
    text.put(image[first]);
    text.put('.');
    text.put(image.at(first + 1), kept - 1);
    text.put('E');
    text.put(e < 0 ? '-' : '+');
    text.putFourDigits(e < 0 ? -e : e);
    return text.inField(width);
}

std::string padLeft(std::string_view text, int width)
{
    FieldText field;
    field.put(text.data(), text.size());
    return field.inField(width);
}

}  // namespace

TextToRealResult TextToReal(std::string_view text)
{
    const ScannedNumber s = scan(text);
    Extended value = addUpDigits(s.integerDigits, s.fractionDigits);
    if (s.errorPosition != 0)
        return {value, s.errorPosition};
    const std::uint32_t k = 0U - static_cast<std::uint32_t>(s.fractionDigits.size());  // one down per fraction digit
    value = Scale(value, static_cast<std::int32_t>(k + s.exponent));
    return {s.negative ? -value : value, 0};
}

std::string RealToFixedText(Extended value, int width, int decimals)
{
    width = std::clamp(width, 0, 255);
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
    if (!(y < Extended::fromInteger(10))) {
        for (int k; (k = y.binaryExponent() * 19728 / 65536) != 0; e += k)
            y = Scale(y, -k);
    }
    DigitImage image(y);
    return e > 35 ? scientificForm(image, negative, e, width) : fixedForm(image, negative, e, width, decimals);
}
