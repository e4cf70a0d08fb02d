/*
 * Solves a quadratic equation from three coefficient texts on the x87 and gives the roots as texts
 * or a fault. X87UpdateRoots reads each text to a long double, rounds it to double, computes in
 * long double and rounds the discriminant and the roots to double again; rootText then lays them
 * out. Faults travel through the x87's sticky status flags, which are cleared before the first
 * text is read and tested once after the roots.
 */
#include "x87_update.h"

#include "Scale.h"
#include "X87Encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The core's tables as long doubles: the same values, so both sides scale alike.
struct Tables {
    std::array<long double, 32> small;
    std::array<long double, 16> middle;
    std::array<long double, 10> large;
};

const Tables kTables = [] {
    Tables t{};
    for (std::size_t i = 0; i < 32; ++i)
        t.small[i] = toHardware(powers_of_ten::kSmall[i]);
    for (std::size_t i = 0; i < 16; ++i)
        t.middle[i] = toHardware(powers_of_ten::kMiddle[i]);
    for (std::size_t i = 0; i < 10; ++i)
        t.large[i] = toHardware(powers_of_ten::kLarge[i]);
    return t;
}();

// Gives v * 10^m by splitting |m| into small + 32 * middle + 512 * large: 1234 is 18 + 32 * 6 +
// 512 * 2.
long double scale(long double v, std::int32_t m)
{
    if (m == 0)
        return v;
    // 5119 / 512 is 9, the last index of the large table, so bigger exponents must end here. Even
    // a zero v becomes infinity, and no overflow flag is raised.
    if (m >= 5120)
        return __builtin_infl();
    // This also keeps the most negative m from being negated below, which would overflow.
    if (m <= -5120)
        return 0;
    const auto magnitude = static_cast<std::uint32_t>(m > 0 ? m : -m);
    const long double small = kTables.small[magnitude % 32];
    const std::uint32_t middle = (magnitude / 32) % 16, large = magnitude / 512;
    if (m > 0) {
        v *= small;
        if (middle != 0)
            v *= kTables.middle[middle];
        if (large != 0)
            v *= kTables.large[large];
    } else {
        // Division, because negative powers of ten have no exact binary form, while those from
        // 10^0 to 10^27 fit a 64-bit significand exactly.
        v /= small;
        if (middle != 0)
            v /= kTables.middle[middle];
        if (large != 0)
            v /= kTables.large[large];
    }
    return v;
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

int binaryExponent(long double y) { return (signExponentOf(y) & 0x7FFF) - Extended::kBias; }

// fistp in the round-to-nearest mode; the image is below 1.6 * 10^18, so it fits a signed word.
std::uint64_t roundToInteger(long double x)
{
    std::int64_t n;
    // fistp pops its operand, so st is listed as clobbered; otherwise the compiler would lose
    // count of the register stack.
    __asm__("fistpll %0" : "=m"(n) : "t"(x) : "st");
    return static_cast<std::uint64_t>(n);
}

// Nine digits, as the core writes them: the first alone, then four pairs.
void writeNine(std::uint32_t n, char* out)
{
    // Pair p starts at 2 * p. 123456789 is written as 1, 23, 45, 67, 89; n must be below 10^9 for
    // the first digit to be one character.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    out[0] = static_cast<char>('0' + n / 100'000'000);
    const std::uint32_t rest = n % 100'000'000;
    const std::uint32_t pairs[] = {rest / 1'000'000, rest / 10'000 % 100, rest / 100 % 100, rest % 100};
    for (std::size_t i = 0; i < 4; ++i)
        std::memcpy(out + 1 + 2 * i, kPairs + 2 * pairs[i], 2);
}

// RealToFixedText(x, 5, 2) the same way: normalise, the 19-digit image, round, lay out.
std::string rootText(double x)
{
    if (x != x)
        return "  Nan";
    // Infinity minus itself is NaN, which differs from 0; a finite x gives 0.
    if (x - x != 0)
        return x > 0 ? " +Inf" : " -Inf";
    // The sign bit, not x < 0, so that negative zero becomes "-0.00".
    const bool negative = __builtin_signbit(x);
    long double y = negative ? -static_cast<long double>(x) : x;
    int e = 0;
    if (y >= 10) {
        // 19728 / 65536 is just about log10(2), so k never exceeds the decimal exponent, and the
        // loop ends with y below 16. For 1000 the binary exponent 9 gives k = 2, leaving y = 10
        // and e = 2.
        for (int k; (k = binaryExponent(y) * 19728 / 65536) != 0; e += k)
            y = scale(y, -k);
    }
    constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
    // n counts units of 10^-17: image[0] is the tens digit of y, image[1] the ones, and image[2]
    // to image[18] the decimals.
    std::uint64_t n = roundToInteger(y * 1e17L);
    char image[64];
    image[0] = n >= kTenTo18 ? '1' : '0';
    if (n >= kTenTo18)
        n -= kTenTo18;
    writeNine(static_cast<std::uint32_t>(n / 1'000'000'000), image + 1);
    writeNine(static_cast<std::uint32_t>(n % 1'000'000'000), image + 10);
    // Zeros stand in for digits past the 19 computed; the fixed form reads up to image[38], at e =
    // 35.
    std::memset(image + 19, '0', sizeof image - 19);
    char text[64];
    std::size_t size = 0;
    if (e > 35) {  // 1.3E+0036 and up
        std::size_t first = 1;
        if (image[0] == '1') {
            first = 0;
            ++e;
        }
        // Rounds half up to two digits. With 9.96 the carry turns both nines to 0 and reaches
        // image[0], so the mantissa becomes 1.0 and e grows by one.
        if (image[first + 2] >= '5') {
            for (std::size_t p = first + 1;; --p) {
                if (image[p] != '9') {
                    ++image[p];
                    break;
                }
                image[p] = '0';
            }
            if (first == 1 && image[0] == '1') {
                first = 0;
                ++e;
            }
        }
        const char head[] = {negative ? '-' : ' ', image[first], '.', image[first + 1], 'E', '+',
            static_cast<char>('0' + e / 1000), static_cast<char>('0' + e / 100 % 10),
            static_cast<char>('0' + e / 10 % 10), static_cast<char>('0' + e % 10)};
        return std::string(head, sizeof head);
    }
    // The second decimal's index. Rounding is half up on the decimal digits, so 0.125 gives 0.13;
    // from index 18 on, the next digit is a filler zero and there is nothing to round.
    const auto last = static_cast<std::size_t>(e + 3);
    if (last < 18 && image[last + 1] >= '5') {
        for (std::size_t p = last;; --p) {
            if (image[p] != '9') {
                ++image[p];
                break;
            }
            image[p] = '0';
        }
    }
    const std::size_t first = image[0] == '0' ? 1 : 0, point = static_cast<std::size_t>(e + 2);
    if (negative)
        text[size++] = '-';
    std::memcpy(text + size, image + first, point - first);
    size += point - first;
    text[size++] = '.';
    text[size++] = image[point];
    text[size++] = image[point + 1];
    // Pads on the left to width 5; longer texts are not cut.
    std::string field(size < 5 ? 5 - size : 0, ' ');
    return field.append(text, size);
}

void clearFlags() { __asm__ volatile("fnclex"); }

// The x87's invalid, zero-divide and overflow flags, in its status word.
RootsOutcome faultFromFlags()
{
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    // Several flags can be set at once, and this order picks the one reported. For 0, 5, 6 one
    // root is 0 / 0 and the other -5 / 0, which gives InvalidOperation.
    if (status & 0x01)
        return Fault{FaultKind::InvalidOperation};
    if (status & 0x04)
        return Fault{FaultKind::DivisionByZero};
    if (status & 0x08)
        return Fault{FaultKind::Overflow};
    return Unchanged{};
}

}  // namespace

// Accepts leading blanks, a sign, digits, a fraction and an exponent, and nothing after them, not
// even a blank. value is written only on success.
bool X87TextToReal(std::string_view text, long double& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == n)
        return false;
    long double v = 0;
    // The decimal exponent, unsigned so that counting below zero wraps in a defined way; the cast
    // before scale makes it signed again. "2.5e3" gives v = 25 and k = -1 + 3 = 2.
    std::uint32_t k = 0;
    for (; i < n && isDigit(text[i]); ++i)
        v = v * 10 + (text[i] - '0');
    if (i < n && text[i] == '.') {
        for (++i; i < n && isDigit(text[i]); ++i, --k)
            v = v * 10 + (text[i] - '0');
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (i == n || !isDigit(text[i]))
            return false;
        std::uint32_t exponent = 0;
        for (; i < n && isDigit(text[i]); ++i)
            exponent = exponent * 10 + static_cast<std::uint32_t>(text[i] - '0');
        k += negativeExponent ? 0U - exponent : exponent;
    }
    if (i < n)
        return false;
    v = scale(v, static_cast<std::int32_t>(k));
    value = negative ? -v : v;
    return true;
}

RootsOutcome X87UpdateRoots(std::string_view textA, std::string_view textB, std::string_view textC)
{
    clearFlags();
    long double a, b, c;
    if (!X87TextToReal(textA, a) || !X87TextToReal(textB, b) || !X87TextToReal(textC, c))
        return Unchanged{};
    // Rounding to double raises the overflow flag for a value such as 1e400, which a long double
    // still holds.
    const double A = static_cast<double>(a), B = static_cast<double>(b), C = static_cast<double>(c);
    const long double la = A, lb = B, lc = C;
    const double D = static_cast<double>(lb * lb - 4.0L * la * lc);
    double first, second;
    // A NaN discriminant takes the real branch, as it is not below 0.
    const bool real = !(D < 0);
    if (real) {
        const long double s = __builtin_sqrtl(D);
        first = static_cast<double>((-lb + s) * 0.5L / la);
        second = static_cast<double>((-lb - s) * 0.5L / la);
    } else {
        first = static_cast<double>(-lb * 0.5L / la);
        second = static_cast<double>(__builtin_sqrtl(-static_cast<long double>(D)) * 0.5L / la);
    }
    if (RootsOutcome fault = faultFromFlags(); !std::holds_alternative<Unchanged>(fault))
        return fault;
    if (real)
        return RealRoots{rootText(first), rootText(second)};
    return ComplexRoots{rootText(first), rootText(second)};
}
