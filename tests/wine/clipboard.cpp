// A console program that puts a text on the clipboard from inside the wine prefix, as a Windows
// program's copy does (CF_UNICODETEXT), so that its line breaks reach a paste as they are: wine's
// bridge from the X clipboard would turn a bare LF into CR LF.
//
//   clipboard < text      the text, UTF-8, read to its end in binary mode
//
// Prints "ok" once the clipboard holds the text, which stays there after the program ends (the
// data is the system's once set); exits 1 if the clipboard could not be set.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "Utf8Text.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool SetClipboardText(const std::wstring& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (data == nullptr)
        return false;
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(data);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    if (!set)
        GlobalFree(data);
    CloseClipboard();
    return set;
}

}  // namespace

int main()
{
    _setmode(_fileno(stdin), _O_BINARY);
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (!SetClipboardText(Wide(text)))
        return 1;
    std::puts("ok");
    std::fflush(stdout);
    return 0;
}
