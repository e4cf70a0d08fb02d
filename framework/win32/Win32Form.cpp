// A form over a top-level window of the form's own class ("TForm1"), with one window procedure
// that hands each message to a small handler: control notifications (OnChange, OnClick), the
// focus saved on deactivation and given back on activation, the rescaling for a new DPI, and
// the end of the loop when the main window goes. The table's sizes are design pixels at its
// pixels per inch; the window's outer size includes the frame, so at the design DPI the window
// is exactly the table's, and at any other its client area and controls grow by DPI / 96.
#include "Backend.h"
#include "Placement.h"
#include "TForm.h"
#include "Win32Native.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kIconResource = 1;  // the program's icon in its resources

SIZE frameOf(int dpi)
{
    RECT r{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&r, kFormStyle, FALSE, 0, static_cast<UINT>(dpi));
    return {r.right - r.left, r.bottom - r.top};
}

// The window's outer size at a DPI (OuterAtDpi): the design's client area scaled, and the frame
// at that DPI.
SIZE outerSize(const FormDescription& d, int dpi)
{
    const SIZE designFrame = frameOf(d.pixelsPerInch);
    const SIZE frame = frameOf(dpi);
    return {OuterAtDpi(d.bounds.width, designFrame.cx, frame.cx, dpi, d.pixelsPerInch),
        OuterAtDpi(d.bounds.height, designFrame.cy, frame.cy, dpi, d.pixelsPerInch)};
}

void layOutControls(NativeForm& form)
{
    for (std::size_t i = 0; i < form.form.ControlCount(); ++i) {
        TControl& control = form.form.ControlAt<TControl>(i);
        LayOut(control.Native().window(), control.Description(), form);
        control.Events().LaidOut(control);
    }
}

void onCommand(WPARAM wParam, LPARAM lParam)
{
    TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (control == nullptr)
        return;
    switch (HIWORD(wParam)) {
    case EN_CHANGE:
        control->Events().Changed(*control);
        break;
    case BN_CLICKED:
        control->Events().Clicked(*control);
        break;
    }
}

// True when the focus went back to the control that had it; otherwise the system gives the
// focus to the window itself.
bool onActivate(NativeForm& form, WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(form.window(), focus))
            form.savedFocus = focus;
        return false;
    }
    if (form.savedFocus == nullptr || !IsWindow(form.savedFocus))
        return false;
    const auto activation = form.form.Events().Moving(FocusCause::Activation);
    SetFocus(form.savedFocus);
    return true;
}

void onDpiChanged(NativeForm& form, int dpi, const RECT& suggested)
{
    form.dpi = dpi;
    // The controls change over to the new fonts before the old ones go.
    auto previous = std::exchange(form.fonts, std::make_unique<FontSet>(dpi, form.form.Description().pixelsPerInch));
    layOutControls(form);
    SetWindowPos(form.window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void onDestroy(const NativeForm& form)
{
    if (form.window() == form.app.mainWindow)
        PostQuitMessage(0);
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (NativeForm* form = FormOf(window)) {
        switch (message) {
        case WM_COMMAND:
            onCommand(wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            if (onActivate(*form, wParam))
                return 0;
            break;
        case WM_DPICHANGED:
            onDpiChanged(*form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            onDestroy(*form);
            return 0;
        case WM_NCDESTROY:
            ForgetForm(window);
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerFormClass(const std::wstring& name)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = formProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
    formClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    formClass.lpszClassName = name.c_str();
    RegisterClassExW(&formClass);  // fails harmlessly for a second form of the same class
}

HWND createFormWindow(const FormDescription& d)
{
    const std::wstring className = ToWide(d.className);
    registerFormClass(className);
    HWND window = CreateWindowExW(0, className.c_str(), ToWide(d.caption).c_str(), kFormStyle, d.bounds.left,
        d.bounds.top, d.bounds.width, d.bounds.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        throw std::runtime_error("the window of " + std::string(d.className) + " cannot be created");
    return window;
}

}  // namespace

namespace backend {

NativePtr<NativeForm> CreateForm(NativeApplication& app, TForm& form)
{
    const FormDescription& description = form.Description();
    NativePtr<NativeForm> native(new NativeForm(app, createFormWindow(description), form));
    HWND window = native->window();
    if (app.mainWindow == nullptr)
        app.mainWindow = window;
    native->dpi = static_cast<int>(GetDpiForWindow(window));
    native->fonts = std::make_unique<FontSet>(native->dpi, description.pixelsPerInch);
    const SIZE size = outerSize(description, native->dpi);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return native;
}

// Tab and Shift+Tab follow the order of the windows, so the controls that take the focus come
// first, in tab order. Where controls overlap, a later one lies on top of an earlier one: the
// others follow in reverse order of creation.
void SetTabOrder(NativeForm& form, std::span<TControl* const> order)
{
    std::vector<HWND> stacking;
    for (const TControl* control : order)
        stacking.push_back(control->Native().window());
    for (std::size_t i = form.form.ControlCount(); i-- > 0;) {
        const TControl& control = form.form.ControlAt<TControl>(i);
        if (control.Description().tabOrder < 0)
            stacking.push_back(control.Native().window());
    }
    // Each goes to the bottom of its siblings in turn.
    for (HWND window : stacking)
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Before its first showing the window moves, where it must, onto the work area of the screen it
// opens on.
void ShowForm(NativeForm& form)
{
    HWND window = form.window();
    if (!IsWindowVisible(window)) {
        RECT r;
        GetWindowRect(window, &r);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
            const RECT& work = monitor.rcWork;
            const Rect placed = PlaceOnScreen({r.left, r.top, r.right - r.left, r.bottom - r.top},
                {work.left, work.top, work.right - work.left, work.bottom - work.top});
            SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

}  // namespace backend
