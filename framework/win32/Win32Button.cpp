// A button over a BUTTON control (BS_PUSHBUTTON). Outside a dialog's default button Enter does
// not press it, and Space presses it with Ctrl or Shift held as well; here Enter (either key)
// and Space press it without Ctrl, Alt or Shift, and nothing else does. Every press reaches the
// form as BN_CLICKED, as a click does.
#include "Backend.h"
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 2;

bool modifierHeld()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

bool isEnter(const MSG* message)
{
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

void notifyClick(HWND button)
{
    SendMessageW(
        GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept
{
    switch (message) {
    case WM_GETDLGCODE:
        // Enter comes to the button instead of the dialog keys' default-button search.
        if (isEnter(reinterpret_cast<const MSG*>(lParam)))
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            if (!modifierHeld())
                notifyClick(window);
            return 0;
        }
        if (wParam == VK_SPACE && modifierHeld())
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, buttonProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateButton(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    HWND button = CreateControlWindow(L"BUTTON", BS_PUSHBUTTON, 0, app, control, form, parent);
    SetWindowSubclass(button, buttonProc, kSubclassId, 0);
    return NativePtr<NativeControl>(new NativeControl(control, button));
}

}  // namespace backend
