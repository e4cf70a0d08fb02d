// Focus tracking for the edits. Win32 tells a control only that it got or lost the focus; what
// caused the move is marked by whoever makes it (the message loop for the dialog keys, a control
// for the click into it, the backend's own moves). A move counts as an exit of the field it left
// only within one window: a focus that goes to another program or to a message box goes nowhere
// in the window. The shared rules run what follows once the move is complete.
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 1;

bool sameWindow(HWND a, HWND b) { return a != nullptr && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT); }

LRESULT CALLBACK focusProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR causesData) noexcept
{
    FocusCauses& causes = *reinterpret_cast<FocusCauses*>(causesData);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU: {  // an edit takes the focus when its menu opens
        const FocusCauses::Scope mouse(causes, FocusCause::Mouse);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (TControl* control = ControlOf(window))
            FocusEntered(*control, causes.Current());
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        HWND next = reinterpret_cast<HWND>(wParam);
        const bool withinWindow = sameWindow(next, window) && ControlOf(next) != nullptr;
        if (TControl* control = ControlOf(window))
            FocusLeft(*control, withinWindow ? causes.Current() : FocusCause::LeftWindow);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, focusProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void TrackFocus(HWND control, FocusCauses& causes)
{
    SetWindowSubclass(control, focusProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&causes));
}
