// TStaticText and TLabel over a STATIC control (SS_LEFT, no "&" prefixes; one creator for both); TPanel over a window
// class of its own: its colour from the table with a raised edge, and black texts on it whatever the desktop's colours
// (WM_CTLCOLORSTATIC).
#include "Backend.h"
#include "TControl.h"
#include "Win32Native.h"

namespace {

class NativePanel : public NativeControl {
public:
    // The table's colour has red in the high byte and COLORREF has it in the low one, so the bytes
    // are reordered: 0xFF8000 gives RGB(255, 128, 0), which is 0x000080FF. Without a colour, the
    // desktop's button colours are read once, here.
    NativePanel(TControl& control, HWND window, const ControlDescription& description)
        : NativeControl(control, window)
        , background_(description.color
                  ? RGB(*description.color >> 16, (*description.color >> 8) & 0xFF, *description.color & 0xFF)
                  : GetSysColor(COLOR_BTNFACE))
        , textColor_(description.color ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNTEXT))
        , brush_(CreateSolidBrush(background_))
    {
    }
    // The brush goes before the base destructor destroys the window; by then panelOf gives null,
    // so panelProc no longer reaches for it.
    ~NativePanel() override { DeleteObject(brush_); }

    HBRUSH brush() const { return brush_; }
    // The colours set in the DC are for the text and the cells behind it, and the returned brush
    // fills the rest of the child. The panel keeps ownership of the brush.
    LRESULT ColorStatic(HDC dc) const
    {
        SetTextColor(dc, textColor_);
        SetBkColor(dc, background_);
        return reinterpret_cast<LRESULT>(brush_);
    }

private:
    // Must stay declared before brush_, which is made from it.
    COLORREF background_;
    COLORREF textColor_;
    HBRUSH brush_;
};

// Null until the panel is complete, and again once it is going.
const NativePanel* panelOf(HWND window) { return dynamic_cast<const NativePanel*>(NativeOf(window)); }

void paintPanel(HWND window, const NativePanel& panel)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT r;
    GetClientRect(window, &r);
    // The fill comes first, since the edge is drawn inside the same rectangle.
    FillRect(dc, &r, panel.brush());
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    EndPaint(window, &paint);
}

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (const NativePanel* panel = panelOf(window)) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills it
        case WM_PAINT:
            paintPanel(window, *panel);
            return 0;
        case WM_CTLCOLORSTATIC:
            return panel->ColorStatic(reinterpret_cast<HDC>(wParam));
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The panel's window class, registered once.
const wchar_t* panelClassName()
{
    static const wchar_t* const name = [] {
        WNDCLASSEXW panelClass{};
        panelClass.cbSize = sizeof panelClass;
        // A change of size repaints the whole panel; otherwise the old edge would remain inside an
        // enlarged one.
        panelClass.style = CS_HREDRAW | CS_VREDRAW;
        panelClass.lpfnWndProc = panelProc;
        panelClass.hInstance = GetModuleHandleW(nullptr);
        panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        panelClass.lpszClassName = L"TPanel";
        RegisterClassExW(&panelClass);
        // The name is a string literal, so it outlives the local structure.
        return panelClass.lpszClassName;
    }();
    return name;
}

NativePtr<NativeControl> createLabel(
    NativeApplication& app, TControl& control, NativeForm& form, const NativeControl* parent)
{
    // SS_NOPREFIX shows an "&" as it stands, matching DT_NOPREFIX in FitToCaption, so measuring
    // and drawing agree on the width.
    return NativePtr<NativeControl>(new NativeControl(
        control, CreateControlWindow(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, app, control, form, parent)));
}

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateStaticText(
    NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(app, control, form, parent);
}

NativePtr<NativeControl> CreateLabel(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(app, control, form, parent);
}

NativePtr<NativeControl> CreatePanel(NativeApplication& app, TControl& control, NativeForm& form, NativeControl* parent)
{
    // The window is made before the panel object, so panelProc leaves its first messages to
    // DefWindowProcW. WS_CLIPCHILDREN keeps the panel's fill off the child windows.
    return NativePtr<NativeControl>(new NativePanel(control,
        CreateControlWindow(panelClassName(), WS_CLIPCHILDREN, 0, app, control, form, parent), control.Description()));
}

}  // namespace backend
