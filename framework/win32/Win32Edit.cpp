// An edit over an EDIT control (sunken client edge, auto horizontal scroll). What is mended here:
// its default limit of 32,767 characters (none here), and a line break coming in with a paste
// or a typed control character, which the single-line field cuts off instead of showing: a
// pasted text (Ctrl+V, Shift+Insert, the context menu) is kept up to its first line break. (A plain EDIT takes no
// drop.) Its changes are reported from EN_CHANGE through the form.
#include "Backend.h"
#include "LineBreak.h"
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

std::wstring clipboardText(HWND window)
{
    std::wstring text;
    if (!OpenClipboard(window))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void pasteFirstLine(HWND window)
{
    std::wstring text = clipboardText(window);
    // On Windows wchar_t is a UTF-16 code unit.
    text.resize(FirstLine({reinterpret_cast<const char16_t*>(text.data()), text.size()}).size());
    SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept
{
    switch (message) {
    case WM_PASTE:
        pasteFirstLine(window);
        return 0;
    case WM_KEYDOWN:
        // Shift+Insert pastes without a WM_PASTE.
        if (wParam == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000)) {
            pasteFirstLine(window);
            return 0;
        }
        break;
    case WM_CHAR:
        if (IsLineBreak(static_cast<char16_t>(wParam)))
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, editProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateEdit(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    HWND edit = CreateControlWindow(L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, app, control, form, parent);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit, editProc, kSubclassId, 0);
    return NativePtr<NativeControl>(new NativeControl(control, edit));
}

}  // namespace backend
