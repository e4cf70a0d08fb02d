// The fixed file of cases, made once on x86-64 by make_cases.cpp: every platform must give the
// same texts and outcomes bit for bit, with no oracle of its own.
#include "NumericText.h"
#include "OutcomeText.h"
#include "RootUpdate.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Replays a table of recorded cases, compiled in as one string. The test walks it line by line,
// split cuts each case at its bars, and the first field picks the root update or the fixed text
// conversion. The result must equal the text that ends the line.
constexpr std::string_view kCases =
#include "cases.inc"
    ;

std::vector<std::string_view> split(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        // Without a bar the count reaches past the line and substr stops at its end. Empty fields
        // are kept: "a||b" gives three.
        fields.push_back(line.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

std::string join(const std::vector<std::string_view>& fields, std::size_t from)
{
    std::string s;
    for (std::size_t i = from; i < fields.size(); ++i)
        s.append(i > from ? "|" : "").append(fields[i]);
    return s;
}

template <class T>
T number(std::string_view field, int base = 10)
{
    T value{};
    std::from_chars(field.data(), field.data() + field.size(), value, base);
    return value;
}

TEST(FixedCases, GiveTheSameResultsOnEveryPlatform)
{
    int roots = 0, texts = 0;
    for (std::size_t start = 0; start < kCases.size();) {
        // The last line may lack a newline; find then gives npos, and the table's size bounds it.
        const std::size_t end = std::min(kCases.find('\n', start), kCases.size());
        const std::string_view line = kCases.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> f = split(line);
        if (f[0] == "roots") {
            ASSERT_GE(f.size(), 5U) << line;
            // A recorded outcome may hold bars itself, so its pieces are joined again.
            EXPECT_EQ(OutcomeText(UpdateRoots(f[1], f[2], f[3])), join(f, 4)) << line;
            ++roots;
        } else {
            ASSERT_EQ(f[0], "text") << line;
            ASSERT_EQ(f.size(), 5U) << line;
            // Four hex digits of sign and exponent, one separator, then the significand: 3FFF and
            // 8000000000000000 make 1.
            const Extended x = Extended::fromEncoding(
                number<std::uint16_t>(f[1].substr(0, 4), 16), number<std::uint64_t>(f[1].substr(5), 16))
                                   .value();
            EXPECT_EQ(RealToFixedText(x, number<int>(f[2]), number<int>(f[3])), f[4]) << line;
            ++texts;
        }
    }
    // A table that came out empty or cut short would otherwise pass.
    EXPECT_GT(roots, 1000);
    EXPECT_GT(texts, 1000);
}

}  // namespace
