/*
 * Checks the die throw and the pip rows drawn for a face. ThrowValue steps the shared
 * GeneratorSeed and takes the face from the new seed, so setting the seed fixes the throws that
 * follow. The fixture resets it before each throw test.
 */
#include "Throw.h"
#include "Expected.h"
#include "ModularInverse.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

namespace {

class ThrowTest : public testing::Test {
protected:
    void SetUp() override { GeneratorSeed = 0; }  // as at program start
};

TEST_F(ThrowTest, FirstTwentyThrowsRepeatInEveryRun)
{
    const std::vector<int> want(std::begin(expected::kThrows), std::end(expected::kThrows));
    for (int run = 0; run < 2; ++run) {
        // The first run has moved the seed on, so without this reset the second would give other
        // faces.
        GeneratorSeed = 0;
        std::vector<int> faces;
        for (std::size_t i = 0; i < want.size(); ++i)
            faces.push_back(ThrowValue());
        EXPECT_EQ(faces, want);
    }
}

TEST_F(ThrowTest, EveryFaceOccursAndNothingElse)
{
    // Indexed by the face itself; the fatal asserts below keep the index in bounds.
    std::array<int, 8> counts{};
    for (int i = 0; i < 600'000; ++i) {
        const int face = ThrowValue();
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
        // Rounded up to the first stepped seed of face k + 1: for k = 1 it is 715827883, whose
        // sixfold just passes 2^32, while 715827882 still gives face 1.
        const auto edge = static_cast<std::uint32_t>((k << 32) / 6 + ((k << 32) % 6 != 0 ? 1 : 0));
        // The inverse of the step, to land exactly on the edge: seed = (edge - 1) * a^-1.
        constexpr std::uint32_t inverse = ModularInverse(134775813U);
        static_assert(inverse * 134775813U == 1);
        GeneratorSeed = (edge - 1) * inverse;
        EXPECT_EQ(ThrowValue(), static_cast<int>(k) + 1) << "seed " << edge;
        GeneratorSeed = (edge - 2) * inverse;
        EXPECT_EQ(ThrowValue(), static_cast<int>(k)) << "seed " << edge - 1;
    }
}

TEST(PipRows, DrawEachFace)
{
    for (int face = 1; face <= 6; ++face) {
        const PipRow& rows = PipRowsOf(face);
        const auto want = expected::FaceRows(face);
        EXPECT_EQ(rows.top, want[0]) << "face " << face;
        EXPECT_EQ(rows.middle, want[1]) << "face " << face;
        EXPECT_EQ(rows.bottom, want[2]) << "face " << face;
    }
}

}  // namespace
