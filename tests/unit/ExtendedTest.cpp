/*
 * Checks the software arithmetic of Extended, first on special operands whose faults and zero
 * signs are known, then, where an x87 reference is available, against the processor itself. There
 * OperandSource makes operands weighted towards hard cases, run and hardware each turn a
 * computation into a Result, and same compares the two. Faults are part of the outcome, so both
 * sides must also fail alike.
 */
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

namespace {

TEST(Extended, SpecialOperandsAndFaults)
{
    const Extended one = Extended::fromInteger(1), zero{}, inf = Extended::fromEncoding(0x7FFF, 1ULL << 63).value();
    const Extended maxFinite = Extended::fromEncoding(0x7FFE, ~0ULL).value();
    const auto fault = [](const std::function<Extended()>& op) { return run(op).fault; };
    EXPECT_EQ(fault([&] { return inf - inf; }), FaultKind::InvalidOperation);
    EXPECT_EQ(fault([&] { return zero * inf; }), FaultKind::InvalidOperation);
    EXPECT_EQ(fault([&] { return zero / zero; }), FaultKind::InvalidOperation);
    EXPECT_EQ(fault([&] { return inf / inf; }), FaultKind::InvalidOperation);
    EXPECT_EQ(fault([&] { return sqrt(-one); }), FaultKind::InvalidOperation);
    EXPECT_EQ(fault([&] { return one / -zero; }), FaultKind::DivisionByZero);
    EXPECT_EQ(fault([&] { return maxFinite + maxFinite; }), FaultKind::Overflow);
    EXPECT_EQ(fault([&] { return maxFinite * Extended::fromInteger(2); }), FaultKind::Overflow);
    // An infinite dividend gives an exact infinity; the division fault belongs to finite nonzero
    // dividends such as the one above.
    EXPECT_FALSE(fault([&] { return inf / zero; }));
    EXPECT_TRUE(sqrt(-zero).signBit());
    // Under rounding to nearest an exact cancellation gives +0, while the sum of two negative
    // zeros keeps its sign.
    EXPECT_FALSE((one - one).signBit());
    EXPECT_TRUE((-zero + -zero).signBit());
    EXPECT_THROW(Extended::fromEncoding(0x7FFE, ~0ULL).value().toDouble(), FloatingPointFault);
    EXPECT_TRUE(-zero < one && !(zero < -zero) && zero == -zero);
}

#ifdef HAVE_X87_REFERENCE

// Operands that reach every path: random values over the whole range, and the hard cases.
class OperandSource {
public:
    Extended next()
    {
        const bool sign = bits() & 1;
        switch (pick(16)) {
        case 0:
            return make(sign, 0, 0);
        case 1:
            return make(sign, 0x7FFF, 1ULL << 63);
        case 2:
            return make(sign, 0x7FFF, (3ULL << 62) | (pick(2) == 0 ? 0 : bits() >> 2));  // quiet NaN
        case 3:
            // Bit 62 stays clear, which marks the NaN as signalling, and the final 1 keeps the
            // payload from being zero, which would encode infinity.
            return make(sign, 0x7FFF, (1ULL << 63) | (bits() >> 2) | 1);  // signalling NaN
        case 4:
            // The shift is at least 1, so the integer bit is clear, as exponent 0 requires.
            return make(sign, 0, bits() >> (1 + pick(63)));  // subnormal
        case 5:
            return make(sign, 1 + pick(70), significand());  // bottom of the range
        case 6:
            return make(sign, 0x7FFE - pick(70), significand());  // top of the range
        default:
            // Nine draws in sixteen land here, with exponents from -200 to 199, where products and
            // quotients stay well inside the range.
            return make(sign, 16383 - 200 + pick(400), significand());
        }
    }
    Extended near(Extended x)  // a partner with a close exponent: cancellation, ties, carries
    {
        // The offset runs from -65 to 65, just past the 64 bits of the significand, so the smaller
        // operand may overlap the larger one or lie wholly below its last place.
        const int e = x.biasedExponent() + static_cast<int>(pick(131)) - 65;
        // An exponent outside the normal range cannot be used, and a quarter of the other draws
        // also go to next, so that zeros, infinities and NaNs turn up as partners.
        if (e <= 0 || e >= 0x7FFF || pick(4) == 0)
            return next();
        return make(bits() & 1, e, significand());
    }
    Extended any() { return pick(2) == 0 ? make(bits() & 1, 1 + pick(0x7FFD), bits() | (1ULL << 63)) : next(); }

    std::uint64_t bits() { return rng_(); }
    std::uint64_t pick(std::uint64_t n) { return rng_() % n; }

private:
    static Extended make(bool sign, std::uint64_t exponent, std::uint64_t sig)
    {
        // value() throws on an encoding that is not canonical, so callers must set the integer bit
        // for a nonzero exponent and clear it for zero.
        return Extended::fromEncoding(static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exponent), sig).value();
    }
    // Significands with long runs of ones or zeros, so that rounding sees exact halves and
    // carries through the whole word.
    std::uint64_t significand()
    {
        switch (pick(6)) {
        case 0:
            // Ones followed by zeros: a shift of 60 gives F000000000000000. The shift stays below
            // 64, so the integer bit survives.
            return ~0ULL << pick(64);
        case 1:
            return (1ULL << 63) | (1ULL << pick(63));
        case 2:
            // The integer bit and a run of ones at the bottom: a shift of 60 gives
            // 800000000000000F.
            return (1ULL << 63) | ((~0ULL >> pick(64)) & ~0ULL >> 1);
        case 3:
            return (1ULL << 63) | (bits() << pick(64) & ~0ULL >> 1);
        default:
            return (1ULL << 63) | bits();
        }
    }
    // The fixed seed gives each test the same operands on every run, so a reported difference can
    // be repeated.
    std::mt19937_64 rng_{20261222};
};

// Arithmetic makes this many pairs for each of its four operators, 4.8 million in all.
constexpr int kPairs = 1'200'000;

// Stops the caller's loop at the first difference, so one fault does not flood the log.
bool same(const Result& soft, const Result& hard, const std::string& what)
{
    if (soft == hard)
        return true;
    ADD_FAILURE() << what << ": soft " << soft.text() << ", x87 " << hard.text();
    return false;
}

TEST(ExtendedAgainstX87, Arithmetic)
{
    OperandSource source;
    using Binary = Extended (*)(Extended, Extended);
    using HardBinary = long double (*)(long double, long double);
    struct Op {
        const char* name;
        Binary soft;
        HardBinary hard;
    };
    const Op ops[] = {
        {"+", [](Extended a, Extended b) { return a + b; }, [](long double a, long double b) { return a + b; }},
        {"-", [](Extended a, Extended b) { return a - b; }, [](long double a, long double b) { return a - b; }},
        {"*", [](Extended a, Extended b) { return a * b; }, [](long double a, long double b) { return a * b; }},
        {"/", [](Extended a, Extended b) { return a / b; }, [](long double a, long double b) { return a / b; }},
    };
    for (const Op& op : ops) {
        for (int i = 0; i < kPairs; ++i) {
            const Extended a = source.any();
            const Extended b = source.pick(2) == 0 ? source.near(a) : source.any();
            // Volatile operands keep the compiler from working out the result in advance, which
            // would leave the processor's exception flags unraised.
            const volatile long double ha = toHardware(a), hb = toHardware(b);
            const Result soft = run([&] { return op.soft(a, b); });
            const Result hard = hardware([&] { return op.hard(ha, hb); });
            // This leaves the inner loop alone, so the remaining operators are still compared.
            if (!same(soft, hard, hex(a) + " " + op.name + " " + hex(b)))
                break;
        }
    }
}

TEST(ExtendedAgainstX87, SquareRoot)
{
    OperandSource source;
    for (int i = 0; i < kPairs; ++i) {
        const Extended a = source.any();
        const volatile long double ha = toHardware(a);
        const Result soft = run([&] { return sqrt(a); });
        const Result hard = hardware([&] { return __builtin_sqrtl(ha); });
        if (!same(soft, hard, "sqrt " + hex(a)))
            break;
    }
}

TEST(ExtendedAgainstX87, RoundingToDoubleAndBack)
{
    OperandSource source;
    for (int i = 0; i < kPairs; ++i) {
        // Concentrate on the double range and its edges, and on the bits where rounding acts.
        Extended a = source.any();
        if (source.pick(2) == 0) {
            // Exponents from -1150 to 1149 reach past both ends of the double range, subnormals
            // included.
            const int e = 16383 + static_cast<int>(source.pick(2300)) - 1150;
            // A normal double drops the lowest 11 bits, whose half is 0x400. A third of these
            // draws take 0x3FF, 0x400 or 0x401: just below the tie, on it and just above.
            const std::uint64_t low = source.pick(3) == 0 ? 0x400 + source.pick(3) - 1 : source.bits() & 0xFFF;
            a = Extended::fromEncoding(static_cast<std::uint16_t>((a.signExponent() & 0x8000) | e),
                (1ULL << 63) | (source.bits() & ~0xFFFULL) | low)
                    .value();
        }
        const volatile long double ha = toHardware(a);
        // The flags are sticky, so they are cleared before the conversion and read straight after
        // it.
        std::feclearexcept(FE_ALL_EXCEPT);
        const volatile double hd = static_cast<double>(ha);
        const auto hardFault = hardwareFault();
        std::optional<FaultKind> softFault;
        double sd = 0;
        try {
            sd = a.toDouble();
        } catch (const FloatingPointFault& f) {
            softFault = f.kind();
        }
        ASSERT_EQ(softFault, hardFault) << "toDouble " << hex(a);
        if (!hardFault) {
            // Comparing bits tells -0 from +0 and lets equal NaNs match, which == would not do.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(sd), std::bit_cast<std::uint64_t>(static_cast<double>(hd)))
                << "toDouble " << hex(a);
        }

        // Any 64-bit pattern is a double, so this also draws infinities, subnormals and NaNs of
        // both kinds.
        const double d = std::bit_cast<double>(source.bits());
        const volatile double vd = d;
        const Result soft = run([&] { return Extended::fromDouble(d); });
        const Result hard = hardware([&] { return static_cast<long double>(vd); });
        if (!same(soft, hard, "fromDouble " + std::to_string(std::bit_cast<std::uint64_t>(d))))
            break;
    }
}

#else

// Elsewhere there is either no x87 or a runtime whose long double functions do not raise its
// flags (MinGW's sqrtl).
TEST(ExtendedAgainstX87, Arithmetic) { GTEST_SKIP() << "no x87 with glibc on this machine to compare against"; }

#endif

}  // namespace
