#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

// Random coefficient texts for the root update from a seeded generator, the same on every
// machine: make_cases writes the fixed cases with them, and the web test types them into the page.
class RandomTexts {
public:
    explicit RandomTexts(std::uint64_t seed)
        : rng(seed)
    {
    }

    std::uint64_t pick(std::uint64_t n) { return rng() % n; }

    std::string digits(std::size_t count, bool leadingNonZero)
    {
        std::string s;
        for (std::size_t i = 0; i < count; ++i)
            s += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + pick(9) : pick(10)));
        return s;
    }

    // A coefficient text: mostly numbers of every shape, some that are not (yet) numbers.
    std::string coefficient()
    {
        std::string s;
        switch (pick(12)) {
        case 0:
            return digits(1 + pick(2), true);
        case 1:
            return "-" + digits(1 + pick(2), true);
        case 2:
            return "0";
        case 3:
            return digits(1 + pick(3), false) + "." + digits(pick(6), false);
        case 4:
            return (pick(2) ? "-" : "") + digits(1 + pick(17), true) + "e" + (pick(2) ? "-" : "")
                + std::to_string(pick(320));
        case 5:
            return "." + digits(1 + pick(20), false);
        case 6:
            return digits(18 + pick(12), true);  // past 2^64: the adding up rounds
        case 7:
            return std::string(pick(3), ' ') + (pick(2) ? "+" : "-") + digits(1 + pick(4), true);
        case 8: {
            const char* partial[]
                = {"", "-", "+", "1e", "1e+", "2 ", "1,5", "--1", "- 1", "1.2.3", "abc", "\t1", "e", "."};
            return partial[pick(sizeof partial / sizeof *partial)];
        }
        case 9:
            return digits(1 + pick(3), true) + "e" + std::to_string(4900 + pick(300));  // the extended range
        case 10:
            return "1e-" + std::to_string(300 + pick(30));  // the double range
        default:
            return std::to_string(static_cast<int>(pick(41)) - 20) + "." + digits(1 + pick(3), false);
        }
    }

    std::mt19937_64 rng;
};
