// The native core as the oracle for the pages.
//
//   root_outcomes <seed> <count>   writes <count> coefficient triples "a|b|c", one a line, from
//                                  the seeded generator of the fixed cases
//   root_outcomes                  reads "a|b|c" lines and writes each one's outcome, as the
//                                  fixed cases do ("real|x1|x2", "complex|re|im", "unchanged",
//                                  "fault|message")
#include "OutcomeText.h"
#include "RandomTexts.h"
#include "RootUpdate.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3) {
        RandomTexts texts(std::stoull(argv[1]));
        for (long i = std::stol(argv[2]); i > 0; --i) {
            const std::string a = texts.coefficient(), b = texts.coefficient(), c = texts.coefficient();
            std::printf("%s|%s|%s\n", a.c_str(), b.c_str(), c.c_str());
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::size_t first = line.find('|'), second = line.find('|', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            std::fprintf(stderr, "root_outcomes: not a triple: %s\n", line.c_str());
            return 2;
        }
        const std::string outcome = OutcomeText(
            UpdateRoots(line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)));
        std::printf("%s\n", outcome.c_str());
    }
    return 0;
}
