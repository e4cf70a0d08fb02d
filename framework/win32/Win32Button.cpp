// A button over a BUTTON control (BS_PUSHBUTTON). Its keys go by the shared press rule
// (BackendEvents::ButtonKey): the BUTTON presses on Space's release by itself, as the rule does,
// but with Ctrl or Shift held too, and outside a dialog's default button not on Enter. A click and
// assistive technology's press action reach the form as BN_CLICKED.
#include "Backend.h"
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

bool modifierHeld()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

bool isEnter(const MSG* message)
{
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

// True where the rule has dealt with the key and the BUTTON must not see it.
bool judged(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN && wParam != VK_SPACE)
        return false;
    TControl* control = ControlOf(window);
    if (control == nullptr)
        return false;
    const KeyStroke stroke = message == WM_KEYUP ? KeyStroke::Up
        : (lParam & (1 << 30)) != 0              ? KeyStroke::Repeat  // the key was down already
                                                 : KeyStroke::Down;
    const KeyEvent key{wParam == VK_RETURN ? Key::Enter : Key::Space, stroke, modifierHeld()};
    return control->Events().ButtonKey(*control, key, true) != ButtonKeyVerdict::Native;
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
    case WM_KEYUP:
        if (judged(window, message, wParam, lParam))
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
