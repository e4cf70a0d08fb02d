/*
 * Checks dice throws against a fixed sequence, a face count and exact range boundaries, then the
 * text rows that draw each face. The throws share the global GeneratorSeed, which each ThrowValue
 * call advances, so the fixture resets it before each throw test. The pip rows need no seed.
 */
#include "Throw.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class ThrowTest : public testing::Test {
protected:
    void SetUp() override { GeneratorSeed = 0; }  // as at program start
};

TEST_F(ThrowTest, FirstTwentyThrowsRepeatInEveryRun)
{
    const std::vector<int> expected = {1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3, 1, 6, 1, 2, 6, 3, 5, 2};
    for (int run = 0; run < 2; ++run) {
        // SetUp covers the first run only; without this the second would continue the sequence
        // instead of repeating it.
        GeneratorSeed = 0;
        std::vector<int> faces;
        for (std::size_t i = 0; i < expected.size(); ++i)
            faces.push_back(ThrowValue());
        EXPECT_EQ(faces, expected);
    }
}

TEST_F(ThrowTest, EveryFaceOccursAndNothingElse)
{
    std::array<int, 8> counts{};
    for (int i = 0; i < 600'000; ++i) {
        const int face = ThrowValue();
        // ASSERT, not EXPECT, so that a bad face ends the test before it indexes counts.
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++counts[static_cast<std::size_t>(face)];
    }
    for (int face = 1; face <= 6; ++face)
        EXPECT_NEAR(counts[static_cast<std::size_t>(face)], 100'000, 2'000) << "face " << face;
}

TEST_F(ThrowTest, FaceIsTheIntegerPartOfTheScaledFraction)
{
    // Seeds at the edges of each sixth of the range: r * 6 + 1 truncated.
    for (std::uint64_t k = 1; k < 6; ++k) {
        // Rounded up to the first state of face k + 1: for k = 1, 715827883 * 6 just passes 2^32,
        // while 715827882 * 6 falls short.
        const auto edge = static_cast<std::uint32_t>((k << 32) / 6 + ((k << 32) % 6 != 0 ? 1 : 0));
        // The inverse of the step, to land exactly on the edge: seed = (edge - 1) * a^-1.
        std::uint32_t inverse = 1;
        // Each pass at least doubles the correct low bits, so five take the one bit right for any
        // odd multiplier to 32.
        for (int i = 0; i < 5; ++i)
            inverse *= 2 - 134775813U * inverse;
        GeneratorSeed = (edge - 1) * inverse;
        EXPECT_EQ(ThrowValue(), static_cast<int>(k) + 1) << "seed " << edge;
        GeneratorSeed = (edge - 2) * inverse;
        EXPECT_EQ(ThrowValue(), static_cast<int>(k)) << "seed " << edge - 1;
    }
}

TEST(PipRows, DrawEachFace)
{
    // Compared exactly, so the spaces count, even in a row without pips.
    const std::vector<std::array<std::string, 3>> faces = {
        {"", "   *   ", ""},
        {"*", "", "      *"},
        {"*", "   *   ", "      *"},
        {"*     *", "  ", "*     *"},
        {"*     *", "   * ", "*     *"},
        {"*     *", "*     *", "*     *"},
    };
    for (int face = 1; face <= 6; ++face) {
        const PipRow& rows = PipRowsOf(face);
        const auto& expected = faces[static_cast<std::size_t>(face - 1)];
        EXPECT_EQ(rows.top, expected[0]) << "face " << face;
        EXPECT_EQ(rows.middle, expected[1]) << "face " << face;
        EXPECT_EQ(rows.bottom, expected[2]) << "face " << face;
    }
}

}  // namespace
