// The focus's moves for the controls that take the focus. Win32 tells a control only that it got
// or lost the focus: the move is reported as the control gets it, and a loss to no control of
// ours (another program, a message box, the window itself) as it loses it. The shared rules know
// the cause from the input the gate saw and from the backend's own moves.
#include "TControl.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

LRESULT CALLBACK focusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept
{
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (TControl* control = ControlOf(window))
            control->Events().FocusOn(*control);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        TControl* control = ControlOf(window);
        if (control != nullptr && ControlOf(reinterpret_cast<HWND>(wParam)) == nullptr)
            control->Events().FocusOnNothing();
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
