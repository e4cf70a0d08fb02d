#pragma once

#include <string_view>

// A single-line field keeps an inserted text up to its first line break (LF, CR or CR LF), on
// every path a text comes in by: typing, the clipboard, the X selection, a drop, an input
// method, assistive technology. Texts are UTF-16, as every toolkit's strings are.
inline constexpr std::u16string_view kLineBreaks = u"\r\n";

constexpr bool IsLineBreak(char16_t c) { return kLineBreaks.find(c) != std::u16string_view::npos; }

constexpr std::u16string_view FirstLine(std::u16string_view text)
{
    return text.substr(0, text.find_first_of(kLineBreaks));
}
