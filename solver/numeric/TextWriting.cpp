// RealToFixedText: the value normalised by powers of ten, its decimal image, the image rounded
// at the last printed digit, and the digits laid out in a fixed or a short scientific field.
#include "NumericText.h"

#include "Scale.h"

#include <algorithm>
#include <array>

namespace {

// The largest width and number of decimals written, and the largest decimal exponent the fixed
// form writes: from 2^kScientificFrom on the short scientific form takes over.
constexpr int kMaxWidth = 255;
constexpr int kMaxDecimals = 216;
constexpr int kLargestFixedExponent = 35;
constexpr int kScientificFrom = 120;

// A power of ten below 2^binaryExponent: 19728 / 65536 is just below log10 2, so no step of the
// normalisation overshoots.
constexpr int log10Below(int binaryExponent) { return binaryExponent * 19728 / 65536; }
static_assert(19728.0 / 65536 < 0.30102999566398120 && 19729.0 / 65536 > 0.30102999566398120);

constexpr double power(double base, int n)
{
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= base;
    return p;
}

// e > kLargestFixedExponent exactly when the value is at least 2^kScientificFrom: a value from
// 2^120 on takes a first step of 36 at least; one below it a first step of 35 at most, and one
// that takes 35 is left below 2^120 / 10^35 < 16, where no step follows (the double figures are
// far from the bounds, so their rounding does not matter).
static_assert(log10Below(kScientificFrom) == kLargestFixedExponent + 1);
static_assert(log10Below(kScientificFrom - 1) == kLargestFixedExponent);
static_assert(power(2, kScientificFrom) / power(10, kLargestFixedExponent) < 16 && log10Below(3) == 0);

// y with a = y * 10^e, e being the decimal exponent the writing works with. Below 10 nothing is
// done; from 10 up, steps of log10Below bring y to 1 <= y < 16. y is returned and e set through
// the reference, which measured quicker than returning both in one structure
// (bench/README.md).
Extended normalised(Extended a, int& e)
{
    e = 0;
    constexpr Extended kTen = Extended::fromInteger(10);
    if (a.biasedExponent() < kTen.biasedExponent()
        || (a.biasedExponent() == kTen.biasedExponent() && a.significand() < kTen.significand()))
        return a;  // a < 10, compared by its fields, as a is not negative
    for (int k; (k = log10Below(a.binaryExponent())) != 0; e += k)
        a = Scale(a, -k);
    return a;
}

// "00" to "99", for writing two digits at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The decimal image of y (0 <= y < 16): y * 10^17 rounded to an integer, as a carry digit at
// position 0 followed by 18 digits, and zeros beyond up to the given length.
class DigitImage {
public:
    static constexpr std::size_t kCapacity = 256;

    DigitImage(Extended y, std::size_t length)
    {
        constexpr std::uint64_t kTenTo9 = 1'000'000'000;
        constexpr std::uint64_t kTenTo18 = kTenTo9 * kTenTo9;
        std::uint64_t n = (y * powers_of_ten::kSmall[17]).roundToInteger();
        digits_[0] = n >= kTenTo18 ? '1' : '0';
        if (n >= kTenTo18)
            n -= kTenTo18;
        writeNine(static_cast<std::uint32_t>(n / kTenTo9), 1);
        writeNine(static_cast<std::uint32_t>(n % kTenTo9), 10);
        if (length > 19)
            std::fill(digits_ + 19, digits_ + length, '0');
    }

    char operator[](std::size_t pos) const { return digits_[pos]; }
    const char* at(std::size_t pos) const { return digits_ + pos; }

    // Rounds half up on the digit after pos: adds one at pos when it is "5" or more, carrying
    // leftwards through nines.
    void roundAfter(std::size_t pos)
    {
        if (digits_[pos + 1] < '5')
            return;
        for (;; --pos) {
            if (digits_[pos] != '9') {
                ++digits_[pos];
                return;
            }
            digits_[pos] = '0';
        }
    }

private:
    // Nine digits of n < 10^9: the first alone, then four pairs, each found independently.
    void writeNine(std::uint32_t n, std::size_t first)
    {
        digits_[first] = static_cast<char>('0' + n / 100'000'000);
        const std::uint32_t rest = n % 100'000'000;
        const std::uint32_t pairs[] = {rest / 1'000'000, rest / 10'000 % 100, rest / 100 % 100, rest % 100};
        for (std::size_t i = 0; i < 4; ++i)
            std::copy_n(kDigitPairs.data() + 2 * pairs[i], 2, digits_ + first + 1 + 2 * i);
    }

    char digits_[kCapacity];
};

// The fixed form's image reaches the digit after its last decimal, e + 2 + decimals, and at
// least 20 digits.
static_assert(kLargestFixedExponent + 3 + kMaxDecimals <= DigitImage::kCapacity);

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
        std::string field(std::max(w, size_), ' ');
        std::copy_n(text_, size_, field.end() - static_cast<std::ptrdiff_t>(size_));
        return field;
    }

private:
    char text_[DigitImage::kCapacity];
    std::size_t size_ = 0;
};

// The longest fixed text: the sign, the carry digit and e + 1 digits, the point and the decimals;
// a scientific text is the sign, 18 digits with their point, "E+" and four digits.
static_assert(1 + (kLargestFixedExponent + 2) + 1 + kMaxDecimals <= DigitImage::kCapacity);
static_assert(1 + 18 + 1 + 2 + 4 <= DigitImage::kCapacity);

// The integer part is the e + 1 digits from position 1, led by the carry digit when it is "1";
// then the point and the decimals.
std::string fixedField(DigitImage& image, bool negative, int e, int width, int decimals)
{
    const auto last = static_cast<std::size_t>(e + 1 + decimals);  // position of the last digit
    if (last < 18)
        image.roundAfter(last);  // from 18 digits on, the zeros beyond the image are printed as they are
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

// Only for values from 2^kScientificFrom up, so the exponent is never negative.
std::string scientificField(DigitImage& image, bool negative, int e, int width)
{
    const auto kept = static_cast<std::size_t>(std::clamp(width - 8, 2, 18));
    std::size_t first = 1;
    if (image[0] == '1') {
        first = 0;
        ++e;
    }
    if (kept < 18) {
        image.roundAfter(first + kept - 1);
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
    text.put('+');
    text.putFourDigits(e);
    return text.inField(width);
}

// Infinities and NaNs, never shortened.
std::string specialField(Extended value, int width)
{
    const std::string_view name = value.isNaN() ? "Nan" : value.signBit() ? "-Inf" : "+Inf";
    FieldText field;
    field.put(name.data(), name.size());
    return field.inField(width);
}

}  // namespace

std::string RealToFixedText(Extended value, int width, int decimals)
{
    width = std::clamp(width, 0, kMaxWidth);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (value.isNaN() || value.isInfinite())
        return specialField(value, width);
    int e;
    const Extended y = normalised(value.abs(), e);
    if (e > kLargestFixedExponent) {
        DigitImage image(y, 20);
        return scientificField(image, value.signBit(), e, width);
    }
    // The fixed form reads up to its last decimal, and below 18 digits the one after it.
    DigitImage image(y, static_cast<std::size_t>(std::max(e + 3 + decimals, 20)));
    return fixedField(image, value.signBit(), e, width, decimals);
}
