/*
 * Both conversions call the API twice, first without a buffer for the length, then into a string
 * of that size.
 */
#pragma once

// UTF-8 to and from the wide-character API, for the test programs that run inside the prefix.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

inline std::wstring Wide(const std::string& text)
{
    // The API fails on a length of zero.
    if (text.empty())
        return {};
    // With the length given, no terminator is counted: "é", two bytes, gives 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

inline std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}
