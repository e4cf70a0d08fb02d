// Focus tracking for the controls that take the focus. Win32 tells a control only that it got
// or lost the focus; what caused the move is marked by whoever makes it (the message loop for
// the dialog keys, a control for the click into it, the form at start). A move counts as
// OnExit of the field it left only within one window: a focus that goes to another program or
// to a message box goes nowhere in the window. The left field's OnExit and the entered field's
// select-all run after the move is complete (a handler may open a modal box), in that order:
// OnExit may rewrite the entered field's text.
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

FocusCause currentCause = FocusCause::Other;

constexpr UINT kEntered = WM_APP + 1;  // wParam: the window that had the focus; lParam: the cause
constexpr UINT_PTR kSubclassId = 1;

bool sameWindow(HWND a, HWND b) { return a != nullptr && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT); }

void onEntered(HWND self, HWND previous, FocusCause cause)
{
    TControl* left = sameWindow(previous, self) ? ControlOf(previous) : nullptr;
    if (CountsAsExit(left != nullptr, cause))
        left->Fire(TControl::Event::Exit);
    const bool hasSelection = (SendMessageW(self, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
    if (hasSelection && SelectsAllOnEntry(cause) && GetFocus() == self)
        SendMessageW(self, EM_SETSEL, 0, -1);
}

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
        PostMessageW(window, kEntered, wParam, static_cast<LPARAM>(currentCause));
        return result;
    }
    case kEntered:
        onEntered(window, reinterpret_cast<HWND>(wParam), static_cast<FocusCause>(lParam));
        return 0;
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
