/*
 * Checks the conversion between UTF-16 and the single-byte window code page, and lower-casing in
 * that code page. A table pairs each text with its bytes and is compared in both directions,
 * except where a replaced character cannot come back. The other tests cover the byte values 1 to
 * 255 and letter case.
 */
#include "WindowText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One byte per character in the window code page, both ways.
struct WindowTextCase {
    const char* what;
    std::u16string_view text;
    std::string_view bytes;
    bool roundTrip;  // false where a character the code page lacks became "?"
};

// The Czech bytes are split after \xF8 because a hex escape would also take the following "e" as a
// digit.
const WindowTextCase kCases[] = {
    {"ASCII", u"x  +", "x  +", true},
    {"Czech", u"Reálné kořeny",
        "Re\xE1ln\xE9 ko\xF8"
        "eny",
        true},
    {"caption", u"Házej", "H\xE1zej", true},
    {"euro and quotes", u"€„“", "\x80\x84\x93", true},
    {"outside the code page, a surrogate pair one character", u"x₁ 😀", "x? ?", false},
    {"a long ASCII run and a letter after it", u"0123456789abcdefž", "0123456789abcdef\x9E", true},
};

TEST(WindowText, OneBytePerCharacterBothWays)
{
    for (const WindowTextCase& c : kCases) {
        EXPECT_EQ(window_text::FromUtf16(c.text), c.bytes) << c.what;
        if (c.roundTrip) {
            EXPECT_EQ(window_text::ToUtf16(c.bytes), c.text) << c.what;
        }
    }
}

TEST(WindowText, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // An int counter, since an 8-bit one could never reach 256 and end the loop.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(window_text::FromUtf16(window_text::ToUtf16(all)), all);
}

TEST(WindowText, LowerCaseByTheCodePagesLetters)
{
    EXPECT_EQ(window_text::ToLower('A'), 'a');
    EXPECT_EQ(window_text::ToLower('z'), 'z');
    EXPECT_EQ(window_text::ToLower('_'), '_');
    EXPECT_EQ(window_text::FromUtf16(u"ž"), std::string(1, window_text::ToLower(window_text::FromUtf16(u"Ž")[0])));
    // Adding 0x20, as for ASCII capitals, would wrongly give 0xF7.
    EXPECT_EQ(window_text::ToLower('\xD7'), '\xD7');  // the multiplication sign has no case
}

}  // namespace
