/*
 * Turns three coefficient texts into two formatted roots, or into the reason there are none. The
 * texts are parsed to doubles, the quadratic formula runs in the extended format, and each root is
 * rounded to double before formatting. A floating-point fault thrown on the way becomes an outcome
 * value at the entry point.
 */
#include "RootUpdate.h"

#include "Extended.h"
#include "NumericText.h"

#include <optional>

namespace {

constexpr int kWidth = 5;
constexpr int kDecimals = 2;

// A coefficient as a double; the value is rounded (and may overflow) before the error position
// is looked at.
std::optional<double> readCoefficient(std::string_view text)
{
    const TextToRealResult read = TextToReal(text);
    const double value = read.value.toDouble();
    if (read.errorPosition > 0)
        return std::nullopt;
    return value;
}

std::string rootText(double x) { return RealToFixedText(Extended::fromDouble(x), kWidth, kDecimals); }

RootsOutcome solve(std::string_view textA, std::string_view textB, std::string_view textC)
{
    // Order matters: a malformed a returns before b is parsed, so an overflow in b then goes
    // unreported.
    const auto a = readCoefficient(textA);
    if (!a)
        return Unchanged{};
    const auto b = readCoefficient(textB);
    if (!b)
        return Unchanged{};
    const auto c = readCoefficient(textC);
    if (!c)
        return Unchanged{};

    const Extended A = Extended::fromDouble(*a), B = Extended::fromDouble(*b), C = Extended::fromDouble(*c);
    const Extended four = Extended::fromInteger(4);
    const Extended half = Extended::fromDouble(0.5);
    // The discriminant is rounded to double before its sign picks the branch; zero counts as real.
    const double d = (B * B - four * A * C).toDouble();
    const Extended D = Extended::fromDouble(d);

    if (!(D < Extended())) {
        // The plain formula, x1 always with +sqrt(D); the root stays in the extended format.
        const Extended s = sqrt(D);
        // When a is 0 this division throws, which ends in a Fault.
        const double x1 = ((-B + s) * half / A).toDouble();
        const double x2 = ((-B - s) * half / A).toDouble();
        return RealRoots{rootText(x1), rootText(x2)};
    }
    // For 1, 2, 5: d = 4 - 20 = -16, re = -1, im = 4 * 0.5 / 1 = 2.
    const double re = (-B * half / A).toDouble();
    const double im = (sqrt(-D) * half / A).toDouble();
    return ComplexRoots{rootText(re), rootText(im)};
}

}  // namespace

RootsOutcome UpdateRoots(std::string_view textA, std::string_view textB, std::string_view textC)
{
    try {
        return solve(textA, textB, textC);
    } catch (const FloatingPointFault& fault) {
        return Fault{fault.kind()};
    }
}
