#pragma once

#include <string>
#include <string_view>

// Control texts cross the framework's API as 8-bit strings in the window code page (Windows-1250,
// Central European), one byte per character, so that positions in a text count characters. Each
// backend turns them into its toolkit's strings with these two functions only.
namespace window_text {

// The UTF-16 form of an 8-bit text.
std::u16string ToUtf16(std::string_view text);

// The 8-bit form of a UTF-16 text; a character the code page lacks becomes "?". A surrogate pair
// is one character.
std::string FromUtf16(std::u16string_view text);

// Lower case by the code page's letters (ASCII and the accented Central European ones).
char ToLower(char c);

}  // namespace window_text
