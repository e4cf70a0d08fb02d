// Quotients and square roots that lie just beside an integer or a half: there the quick
// estimate cannot decide and the exact step must. The operands are built from the result, so
// the exact value (and its rounding) is known; on x86-64 the x87 is asked as well.
#include "ModularInverse.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using U128 = unsigned __int128;

constexpr int kBias = Extended::kBias;

struct Case {
    Extended operand;
    Extended other;  // the divisor; unused for square roots
    Extended expected;
    std::string what;
};

void check(const std::vector<Case>& cases, bool division)
{
    for (const Case& c : cases) {
        const Result soft = run([&] { return division ? c.operand / c.other : sqrt(c.operand); });
        EXPECT_EQ(soft, run([&] { return c.expected; })) << c.what;
#ifdef HAVE_X87_REFERENCE
        const volatile long double x = toHardware(c.operand), y = toHardware(c.other);
        EXPECT_EQ(soft, hardware([&] { return division ? x / y : __builtin_sqrtl(x); })) << c.what << " (x87)";
#endif
    }
}

// a / b = q + rho / b exactly, for odd b: with a < b, a * 2^64 = q * b + rho; with a >= b,
// a * 2^63 = q * b + rho. The remainders: zero, just above zero, just below and above one half,
// just below b.
std::vector<Case> quotients()
{
    std::vector<Case> cases;
    for (std::uint64_t b = 0x8000000000000001ULL, step = 0x0123456789ABCDEFULL; cases.size() < 60;
         b += step * 2, step = step * 6364136223846793005ULL + 1) {
        b |= 1ULL << 63;
        const std::uint64_t rhos[] = {0, 1, 7, b / 2 - 3, b / 2, b / 2 + 1, b / 2 + 5, b - 1, b - 2};
        for (const std::uint64_t rho : rhos) {
            for (const bool below : {true, false}) {
                const int shift = below ? 64 : 63;
                std::uint64_t q = (0 - rho) * ModularInverse(b);
                if (!below)
                    q = (q & ~(1ULL << 63)) | (1ULL << 63);  // any q = -rho / b mod 2^63 will do
                const U128 n = static_cast<U128>(q) * b + rho;
                const U128 a = n >> shift;
                if ((a << shift) != n || a >> 64 != 0 || a < (static_cast<U128>(1) << 63) || (below ? a >= b : a < b)
                    || q < (1ULL << 63))
                    continue;
                const std::uint64_t rounded = q + (rho > b - rho ? 1 : 0);  // never a tie
                if (rounded == 0)
                    continue;
                cases.push_back({Extended::fromFields(false, kBias, static_cast<std::uint64_t>(a)),
                    Extended::fromFields(true, kBias, b),
                    Extended::fromFields(true, below ? kBias - 1 : kBias, rounded),
                    hex(Extended::fromFields(false, kBias, static_cast<std::uint64_t>(a))) + " / "
                        + hex(Extended::fromFields(false, kBias, b))});
            }
        }
    }
    for (const std::uint64_t m : {3, 9, 15, 127, 1000001}) {  // exact quotients
        const Extended d = Extended::fromInteger(m), q = Extended::fromInteger(0x7FFFFFFFULL);
        cases.push_back({q * d, -d, -q, "exact quotient by " + std::to_string(m)});
    }
    return cases;
}

// Radicands r, multiples of 2^63 (below 2^127) or of 2^64, whose root lies just beside an
// integer or a half.
std::vector<Case> roots()
{
    std::vector<Case> cases;
    const auto add = [&](U128 r) {
        const bool odd = r >> 127 != 0;  // r = sig * 2^64, an odd power of two
        const int shift = odd ? 64 : 63;
        if (r % (static_cast<U128>(1) << shift) != 0)
            return;
        U128 root = static_cast<U128>(std::sqrt(static_cast<long double>(r)));  // a start only
        while (root * root > r)
            --root;
        while (root * (root + 2) < r)  // (root + 1)^2 <= r, without wrapping
            ++root;
        const U128 rounded = root + (r - root * root > root ? 1 : 0);  // never a tie
        const Extended x = Extended::fromFields(false, odd ? kBias + 1 : kBias, static_cast<std::uint64_t>(r >> shift));
        cases.push_back(
            {x, {}, Extended::fromFields(false, kBias, static_cast<std::uint64_t>(rounded)), "sqrt " + hex(x)});
    };
    const U128 two63 = static_cast<U128>(1) << 63, two64 = two63 * 2;
    for (const U128 c : {1, 3, 1000, 100000}) {
        add((two63 + c) * (two63 + c) - c * c);  // just below 2^63 + c
        add((two64 - c) * (two64 - c) - c * c);  // just below 2^64 - c
        add((two63 + c) * (two63 + c) - c * c + two63);  // just below 2^63 + c + 1/2
    }
    for (const U128 d : {0, 1, 2, 5}) {  // exact, then just above 2^63 + c
        const U128 c = (static_cast<U128>(1) << 32) - d;
        add((two63 + c) * (two63 + c) - c * c + two64);
    }
    // k^2 + k + j = 0 modulo 2^64 for even j: the root of k^2 + k + j lies just below k + 1/2 for
    // j = 0, just above it for j > 0. k is found bit by bit: the polynomial's derivative is odd.
    for (const std::uint64_t j : {0, 2, 6, 40}) {
        for (const std::uint64_t k0 : {0, 1}) {
            std::uint64_t k = k0;
            for (int bit = 1; bit < 64; ++bit) {
                if ((((k * k + k + j) >> bit) & 1) != 0)
                    k += 1ULL << bit;
            }
            const U128 top = k | (1ULL << 63);
            if (top < 0xFFFFFFFF00000000ULL)  // the sum below 2^128
                add(top * top + top + j);
        }
    }
    return cases;
}

TEST(QuotientsAndRoots, BesideAnIntegerOrAHalf)
{
    const std::vector<Case> q = quotients(), r = roots();
    ASSERT_GE(q.size(), 60U);
    ASSERT_GE(r.size(), 20U);
    check(q, true);
    check(r, false);
}

}  // namespace
