// Focus tracking for the edits. Win32 tells a control only that it got or lost the focus; what
// caused the move is marked by whoever makes it (the message loop for the dialog keys, a control
// for the click into it, the backend's own moves). A move counts as an exit of the field it left
// only within one window: a focus that goes to another program or to a message box goes nowhere
// in the window. The shared rules run what follows once the move is complete.
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

FocusCause currentCause = FocusCause::Other;

constexpr UINT_PTR kSubclassId = 1;

bool sameWindow(HWND a, HWND b) { return a != nullptr && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT); }

LRESULT CALLBACK focusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU: {  // an edit takes the focus when its menu opens
        FocusCauseScope mouse(FocusCause::Mouse);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (TControl* control = ControlOf(window))
            FocusEntered(*control, currentCause);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        HWND next = reinterpret_cast<HWND>(wParam);
        if (TControl* control = ControlOf(window))
            FocusLeft(*control, sameWindow(next, window) && ControlOf(next) != nullptr, currentCause);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, focusProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void TrackFocus(HWND control) { SetWindowSubclass(control, focusProc, kSubclassId, 0); }

FocusCauseScope::FocusCauseScope(FocusCause cause)
    : previous_(currentCause)
{
    currentCause = cause;
}

FocusCauseScope::~FocusCauseScope() { currentCause = previous_; }
