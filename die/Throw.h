#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The generator starts from 0 in every run, so every run throws the same sequence.
extern std::uint32_t GeneratorSeed;

// Advances the generator one step and returns the face, 1 to 6.
int ThrowValue();

struct PipRow {
    std::string_view top;
    std::string_view middle;
    std::string_view bottom;
};

// The three rows of asterisks for each face; index 0 is face 1. Blanks are part of the rows.
inline constexpr std::array<PipRow, 6> PipRows = {{
    {"", "   *   ", ""},
    {"*", "", "      *"},
    {"*", "   *   ", "      *"},
    {"*     *", "  ", "*     *"},
    {"*     *", "   * ", "*     *"},
    {"*     *", "*     *", "*     *"},
}};

inline const PipRow& PipRowsOf(int face) { return PipRows[static_cast<std::size_t>(face - 1)]; }
