#include "WindowText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace window_text {

namespace {

// Windows-1250 bytes 0x80 to 0xFF; the five unassigned ones map to the C1 control of that
// value, as Windows' own conversion does, so every byte survives a round trip.
constexpr std::array<char16_t, 128> kHighHalf = {0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088,
    0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4,
    0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB,
    0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE,
    0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC,
    0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119,
    0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159,
    0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

struct Reverse {
    char16_t unit;
    char byte;
};

// The high half sorted by code unit, for the way back.
constexpr std::array<Reverse, 128> kSortedHighHalf = [] {
    std::array<Reverse, 128> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = {kHighHalf[i], static_cast<char>(0x80 + i)};
    // byteOf() searches by halving, which needs ascending units; in byte order 0x20AC would stand
    // first, before 0x0081.
    std::sort(r.begin(), r.end(), [](Reverse a, Reverse b) { return a.unit < b.unit; });
    return r;
}();

char byteOf(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<char>(unit);
    // The search stops at the first unit not below the wanted one, so the equality test tells a
    // hit from a mere neighbour: 0x0104 gives byte 0xA5.
    const auto* it = std::lower_bound(
        kSortedHighHalf.begin(), kSortedHighHalf.end(), unit, [](Reverse r, char16_t u) { return r.unit < u; });
    return it != kSortedHighHalf.end() && it->unit == unit ? it->byte : '?';
}

constexpr bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
constexpr bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

}  // namespace

std::u16string ToUtf16(std::string_view text)
{
    std::u16string out(text.size(), u'\0');
    std::transform(text.begin(), text.end(), out.begin(), [](char c) {
        // A plain char may be signed; without this step a high byte would turn negative and miss
        // the table.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 ? static_cast<char16_t>(b) : kHighHalf[b - 0x80];
    });
    return out;
}

std::string FromUtf16(std::u16string_view text)
{
    // Written into place, eight ASCII units at a time where it can: a field may hold megabytes,
    // nearly all of them ASCII.
    std::string out(text.size(), '\0');
    char* to = out.data();
    const char16_t* from = text.data();
    const char16_t* const end = from + text.size();
    while (from != end) {
        while (
            end - from >= 8 && (from[0] | from[1] | from[2] | from[3] | from[4] | from[5] | from[6] | from[7]) < 0x80) {
            // Through a local block, which nothing else can alias: the eight stores become one.
            char block[8];
            for (int k = 0; k < 8; ++k)
                block[k] = static_cast<char>(from[k]);
            std::memcpy(to, block, sizeof block);
            to += 8;
            from += 8;
        }
        if (from == end)
            break;
        const char16_t unit = *from++;
        if (unit < 0x80) {
            *to++ = static_cast<char>(unit);
        } else if (isHighSurrogate(unit) && from != end && isLowSurrogate(*from)) {
            *to++ = '?';
            ++from;
        } else {
            *to++ = byteOf(unit);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

char ToLower(char c)
{
    const auto b = static_cast<unsigned char>(c);
    unsigned lower = b;
    // The distance to the small letter differs by range: 0xC0 becomes 0xE0, 0x8A becomes 0x9A,
    // 0xA3 becomes 0xB3, and 0xA5 and 0xBC have targets of their own. 0xD7 is the multiplication
    // sign, and 0x8B is a quotation mark, so both stay.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        lower = b + 0x20;
    else if (b >= 0x8A && b <= 0x8F && b != 0x8B)
        lower = b + 0x10;
    else if (b == 0xA3 || b == 0xAA || b == 0xAF)
        lower = b + 0x10;
    else if (b == 0xA5)
        lower = 0xB9;
    else if (b == 0xBC)
        lower = 0xBE;
    return static_cast<char>(lower);
}

}  // namespace window_text
