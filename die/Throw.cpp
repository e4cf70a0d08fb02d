#include "Throw.h"

std::uint32_t GeneratorSeed = 0;

int ThrowValue()
{
    GeneratorSeed = GeneratorSeed * 134775813U + 1U;
    // The face is floor(r * 6 + 1) for the fraction r = seed / 2^32. The extended format holds
    // r * 6 exactly (a 35-bit numerator over a power of two) and adding 1 before truncation
    // cannot round across an integer, so the integer form below gives the same face.
    return static_cast<int>((std::uint64_t{GeneratorSeed} * 6) >> 32) + 1;
}
