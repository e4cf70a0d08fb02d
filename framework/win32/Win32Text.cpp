// Window texts: the framework's 8-bit texts in the window code page to and from the
// wide-character API, through window_text alone; and UTF-8 for assistive technology.
#include "Win32Native.h"

#include "WindowText.h"

#include <vector>

std::wstring ToWide(std::string_view text)
{
    // On Windows wchar_t is a UTF-16 code unit.
    const std::u16string utf16 = window_text::ToUtf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string WindowTextOf(HWND window)
{
    std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    const int length = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return window_text::FromUtf16(std::u16string(buffer.data(), buffer.data() + length));
}

void SetWindowTextOf(HWND window, std::string_view text) { SetWindowTextW(window, ToWide(text).c_str()); }

std::wstring WideFromUtf8(std::u8string_view text)
{
    const auto* bytes = reinterpret_cast<const char*>(text.data());
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}
