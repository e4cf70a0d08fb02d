// TEdit over an EDIT control (sunken client edge, auto horizontal scroll). What is mended here:
// its default limit of 32,767 characters (none here), and a line break coming in with a paste
// or a typed control character, which the single-line field cuts off instead of showing: a
// pasted text (Ctrl+V, Shift+Insert, the context menu) is kept up to its first line break. (A plain EDIT takes no
// drop.) OnChange comes from EN_CHANGE through the form; the focus rules from TrackFocus.
#include "TEdit.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 2;

bool isLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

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
    const std::size_t end = text.find_first_of(L"\r\n");
    if (end != std::wstring::npos)
        text.resize(end);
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
        if (isLineBreak(static_cast<wchar_t>(wParam)))
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, editProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

TEdit::TEdit(TControl* parent, TForm& form, const ControlDescription& description)
    : TControl(description,
        std::make_unique<NativeControl>(CreateControlWindow(
            L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, form, description)))
{
    HWND edit = Native().window();
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit, editProc, kSubclassId, 0);
    TrackFocus(edit);
}

std::string TEdit::Text() const { return WindowTextOf(Native().window()); }

void TEdit::SetText(std::string_view text) { SetWindowTextOf(Native().window(), text); }
