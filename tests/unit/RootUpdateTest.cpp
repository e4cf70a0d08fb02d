#include "OutcomeText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    std::string a;
    std::string b;
    std::string c;
    RootsOutcome expected;
};

const RootsOutcome kInvalid = Fault{FaultKind::InvalidOperation};
const RootsOutcome kDivByZero = Fault{FaultKind::DivisionByZero};
const RootsOutcome kOverflow = Fault{FaultKind::Overflow};

const std::vector<Case> kCases = {
    {"1", "5", "6", RealRoots{"-2.00", "-3.00"}},
    {"1", "-3", "2", RealRoots{" 2.00", " 1.00"}},
    {"-1", "3", "-2", RealRoots{" 1.00", " 2.00"}},  // x1 is the +sqrt(D) root whatever A's sign
    {"1", "2", "1", RealRoots{"-1.00", "-1.00"}},
    {"1", "0", "0", RealRoots{" 0.00", "-0.00"}},
    {"1", "0", "-2", RealRoots{" 1.41", "-1.41"}},
    {"2", "5", "6", ComplexRoots{"-1.25", " 1.20"}},
    {"1", "1", "1", ComplexRoots{"-0.50", " 0.87"}},
    {"1", "0", "1", ComplexRoots{"-0.00", " 1.00"}},
    {"-1", "0", "-1", ComplexRoots{" 0.00", "-1.00"}},
    {"1", "0", "6", ComplexRoots{"-0.00", " 2.45"}},  // re = -0 * 0.5 / 1
    {"7", "5", "1e-3", RealRoots{"-0.00", "-0.71"}},  // x1 = -0.0002 keeps its sign
    {"1", "0.125", "0", RealRoots{" 0.00", "-0.13"}},
    {"1e-37", "-1", "0", RealRoots{" 1.0E+0037", " 0.00"}},
    {"1", "-1152921504606846976", "0", RealRoots{"1152921504606846980.00", " 0.00"}},
    {"1", "-1e20", "1", RealRoots{"100000000000000000000.00", "-760.00"}},
    {" 2", "5", "6", ComplexRoots{"-1.25", " 1.20"}},
    // A = 0: 0/0 where sqrt(B*B) gives B back exactly, a nonzero numerator over zero otherwise.
    {"0", "5", "6", kInvalid},
    {"0", "0", "0", kInvalid},
    {".", "5", "6", kInvalid},
    {"-0", "0.5", "6", kInvalid},
    {"0", "1e10", "6", kInvalid},
    {"0", "-5", "6", kDivByZero},
    {"0", "0.1", "6", kDivByZero},
    {"0", "0.3", "1", kDivByZero},
    {"0", "123456789", "1", kDivByZero},
    {"0", "-1e-3000", "6", kInvalid},  // B = -0 in a double
    {"0", "2e154", "1", kOverflow},  // B*B beyond the double range
    {"0", "-1.35e154", "1", kOverflow},
    // Overflow on rounding to a double, in reading and in the results.
    {"1e400", "1", "1", kOverflow},
    {"1", "1e200", "1", kOverflow},
    {"1e-300", "1e10", "1", kOverflow},  // x2, after x1 came out as 0
    {"1e-300", "-1e10", "1", kOverflow},  // x1 itself
    {"1e-320", "1e-10", "1e300", kOverflow},  // re, over a subnormal A
    // D = -4e-330 rounds to -0, which is not below 0: real roots, and sqrt(-0) = -0.
    {"1e-200", "0", "1e-130", RealRoots{"-0.00", " 0.00"}},
    // Infinite coefficients from a scale exponent of 5120 or more.
    {"1", "0e5120", "1", kInvalid},  // D = inf, then -inf + inf
    {"0e5120", "1", "1", kInvalid},  // D = -inf, then sqrt(inf) / inf
    {"1", "1", "-0e5120", RealRoots{" +Inf", " -Inf"}},
    // Texts that are not numbers leave everything as it was, even with a fault to come later.
    {"abc", "0", "0", Unchanged{}},
    {"abc", "1", "1e400", Unchanged{}},  // the overflowing C is never read
    {"0", "abc", "0", Unchanged{}},
    {"1", "5", "abc", Unchanged{}},
    {"", "5", "6", Unchanged{}},
    {"-", "5", "6", Unchanged{}},
    {"1e", "5", "6", Unchanged{}},
    {"2 ", "5", "6", Unchanged{}},
    {"1", "2 ", "0e5120", Unchanged{}},
    // A rejected text still has its leading digits rounded to a double first.
    {std::string(309, '9') + "x", "5", "6", kOverflow},
    {std::string(308, '9') + "x", "5", "6", Unchanged{}},
};

TEST(UpdateRoots, GivesTheExpectedOutcome)
{
    for (const Case& c : kCases)
        EXPECT_EQ(OutcomeText(UpdateRoots(c.a, c.b, c.c)), OutcomeText(c.expected))
            << "a=\"" << c.a << "\" b=\"" << c.b << "\" c=\"" << c.c << "\"";
}

}  // namespace
