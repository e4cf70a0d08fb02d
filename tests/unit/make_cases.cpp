// Writes the fixed file of cases (tests/unit/cases.txt). The expected results are produced by
// this core, built on x86-64, whose arithmetic is tested against the x87 in CI; every platform
// then checks that it gives the same results.
//
//   build/dev/tests/make_cases > tests/unit/cases.txt
//
// Lines: "roots|a|b|c|outcome" with outcome "real|x1|x2", "complex|re|im", "unchanged" or
// "fault|message"; "text|sign-exponent:significand|width|decimals|text" in hexadecimal.
#include "NumericText.h"
#include "OutcomeText.h"
#include "RandomTexts.h"
#include "RootUpdate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

RandomTexts texts(20261222);

std::uint64_t pick(std::uint64_t n) { return texts.pick(n); }

// Values for the root writing: doubles the solver passes, and extended values beyond them,
// crowded where the digit image, its rounding and the switch to the scientific form act.
Extended value()
{
    const bool sign = pick(2) != 0;
    std::uint64_t sig = texts.rng() | Extended::kIntegerBit;
    int exponent = 16383;
    switch (pick(8)) {
    case 0:
        exponent += static_cast<int>(pick(130)) - 10;
        break;  // 2^-10 to 2^120 and a bit
    case 1:
        exponent += 117 + static_cast<int>(pick(8));
        break;  // around 2^120
    case 2:
        exponent += static_cast<int>(pick(2000)) - 1000;
        break;  // the double range
    case 3:
        exponent += static_cast<int>(pick(32000)) - 16000;
        break;  // the extended range
    case 4:
        sig &= ~0ULL << (10 + pick(54));
        exponent += static_cast<int>(pick(80)) - 20;
        break;  // short
    case 5: {  // a multiple of 1/8 near a decimal tie
        const double d = static_cast<double>(pick(100000)) / 8;
        return Extended::fromDouble(sign ? -d : d);
    }
    case 6: {  // n / 1000, stored just off a tie
        const double d = static_cast<double>(pick(1000000)) / 1000;
        return Extended::fromDouble(sign ? -d : d);
    }
    default: {
        const double d = std::bit_cast<double>(texts.rng());
        if (d != d || d - d != 0)
            return Extended::fromDouble(1e300);
        return Extended::fromDouble(d);
    }
    }
    return Extended::fromFields(sign, exponent, sig);
}

}  // namespace

int main()
{
    std::printf("# Fixed cases produced by this core on x86-64 (tests/unit/make_cases.cpp).\n");
    for (int i = 0; i < 1400; ++i) {
        const std::string a = texts.coefficient(), b = texts.coefficient(), c = texts.coefficient();
        std::printf("roots|%s|%s|%s|%s\n", a.c_str(), b.c_str(), c.c_str(), OutcomeText(UpdateRoots(a, b, c)).c_str());
    }
    const int widths[] = {5, 5, 5, 0, 1, 8, 10, 12, 20, 26, 40};
    const int decimals[] = {2, 2, 2, 0, 1, 3, 10, 17, 18, 25};
    for (int i = 0; i < 1400; ++i) {
        const Extended x = value();
        const int w = widths[pick(std::size(widths))], d = decimals[pick(std::size(decimals))];
        std::printf("text|%04x:%016llx|%d|%d|%s\n", x.signExponent(), static_cast<unsigned long long>(x.significand()),
            w, d, RealToFixedText(x, w, d).c_str());
    }
}
