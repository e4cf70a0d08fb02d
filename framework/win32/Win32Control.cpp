// A control over a child window: its window made from its row of the table, finding the control
// behind a window, laying it out at the form's DPI with its font, its text, size and focus, and
// what assistive technology reads for it (MSAA names and descriptions, through the application's
// accessibility seam).
#include "Backend.h"
#include "Placement.h"
#include "TForm.h"
#include "Win32Accessibility.h"
#include "Win32Native.h"

#include <vector>

namespace {

constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which the dialog keys send
constexpr wchar_t kFormProperty[] = L"TesmiraForm";
constexpr wchar_t kControlProperty[] = L"TesmiraControl";

template <class Object>
Object* objectOf(HWND window, const wchar_t* property)
{
    // GetWindowThreadProcessId gives 0 for a handle whose window is gone, which matches no thread,
    // so a dead handle ends in null too.
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return static_cast<Object*>(GetPropW(window, property));
}

}  // namespace

NativeForm::NativeForm(NativeApplication& app, HWND window, TForm& form)
    : app(app)
    , form(form)
    , window_(window)
{
    SetPropW(window, kFormProperty, this);
}

// The form's window procedure takes the property off as the window goes (WM_NCDESTROY).
void ForgetForm(HWND window) { RemovePropW(window, kFormProperty); }

// The window already has its text, font and place when this runs. Messages sent while it was being
// made find no control behind it, so none of them is reported as a change or a focus move.
NativeControl::NativeControl(TControl& control, HWND window)
    : control(control)
    , window_(window)
{
    SetPropW(window, kControlProperty, this);
}

NativeControl::~NativeControl()
{
    // The property goes first: DestroyWindow sends messages while it runs, and ControlOf must
    // answer null to them instead of leading to an object half destroyed.
    RemovePropW(window_, kControlProperty);
    DestroyWindow(window_);
}

NativeForm* FormOf(HWND window) { return objectOf<NativeForm>(window, kFormProperty); }

NativeControl* NativeOf(HWND window) { return objectOf<NativeControl>(window, kControlProperty); }

// A form's window carries the other property and so gives null here; focusProc counts on that to
// treat a move to the form itself as focus on nothing.
TControl* ControlOf(HWND window)
{
    NativeControl* native = NativeOf(window);
    return native != nullptr ? &native->control : nullptr;
}

HWND CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, NativeApplication& app,
    const TControl& control, NativeForm& form, const NativeControl* parent)
{
    const ControlDescription& d = control.Description();
    // Pointer subtraction finds the row, so the description must be the element inside the form's
    // own controls table, not a copy. The third control has row 2 and gets the id 100 + 2 = 102.
    const auto row = &d - form.form.Description().controls.data();
    HWND parentWindow = parent != nullptr ? parent->window() : form.window();
    if (TakesFocus(d.kind))
        style |= WS_TABSTOP;
    // With its first text: an edit made so reports no change for it.
    HWND window = CreateWindowExW(exStyle, className, ToWide(d.text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parentWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + row)), GetModuleHandleW(nullptr), nullptr);
    if (!d.accessibleName.empty())
        app.accessibility->Set(window, Accessibility::Property::Name, d.accessibleName);
    // This subclass goes on before the button's or edit's own, so theirs sees a message first and
    // passes it on through DefSubclassProc. The id may be shared, since procedure and id together
    // tell subclasses apart.
    if (TakesFocus(d.kind))
        TrackFocus(window);
    LayOut(window, d, form);
    return window;
}

FontSet::~FontSet()
{
    for (const auto& entry : fonts_)
        DeleteObject(entry.second);
}

// The set owns the fonts; callers only borrow the handle. Equal family, height and boldness share
// one font. The map keeps a view of the family name, so its characters must outlive the set.
HFONT FontSet::Get(const FontDescription& font)
{
    const auto key = std::make_tuple(font.family, font.height, font.bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // A negative height is the character height in pixels, as the table gives it.
        HFONT made = CreateFontW(ToScreen(font.height, dpi_, designDpi_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
            FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_SWISS, ToWide(font.family).c_str());
        it = fonts_.emplace(key, made).first;
    }
    return it->second;
}

// form.fonts must exist and match form.dpi before this is called. The position is relative to the
// parent window, a panel or the form. The designed size replaces one that FitToCaption had set.
void LayOut(HWND window, const ControlDescription& d, const NativeForm& form)
{
    const int dpi = form.dpi;
    const int design = form.form.Description().pixelsPerInch;
    SetWindowPos(window, nullptr, ToScreen(d.bounds.left, dpi, design), ToScreen(d.bounds.top, dpi, design),
        ToScreen(d.bounds.width, dpi, design), ToScreen(d.bounds.height, dpi, design), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.fonts->Get(d.font)), TRUE);
}

namespace backend {

void FitToCaption(NativeControl& control)
{
    HWND window = control.window();
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    HDC dc = GetDC(window);
    // A fresh DC holds the system font, so the control's own is selected for measuring, and the
    // previous one is put back before the DC is released.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.data(), length, &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    SetWindowPos(window, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

void SetDesignedSize(NativeControl& control, const ControlDescription& d)
{
    // The control may sit inside a panel, so the form is looked up from the root window. The
    // result is used unchecked: the control must belong to a living form.
    const NativeForm* form = FormOf(GetAncestor(control.window(), GA_ROOT));
    const int dpi = form->dpi;
    const int design = form->form.Description().pixelsPerInch;
    SetWindowPos(control.window(), nullptr, 0, 0, ToScreen(d.bounds.width, dpi, design),
        ToScreen(d.bounds.height, dpi, design), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control.window(), nullptr, TRUE);
}

void GiveFocus(NativeApplication&, TControl& control)
{
    HWND window = control.Native().window();
    // Activating an inactive form makes onActivate restore its saved focus; SetFocus comes after,
    // so the requested control ends up with it.
    SetActiveWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
}

std::string ControlText(const NativeControl& control) { return WindowTextOf(control.window()); }

void SetControlText(NativeControl& control, std::string_view text) { SetWindowTextOf(control.window(), text); }

void SelectAll(NativeControl& control) { SendMessageW(control.window(), EM_SETSEL, 0, -1); }

void SetAccessibleName(NativeApplication& app, NativeControl& control, std::u8string_view name)
{
    app.accessibility->Set(control.window(), Accessibility::Property::Name, name);
}

void SetAccessibleDescription(NativeApplication& app, NativeControl& control, std::u8string_view description)
{
    app.accessibility->Set(control.window(), Accessibility::Property::Description, description);
}

void Announce(NativeApplication& app, NativeControl& control, Accessible what, std::u8string_view)
{
    app.accessibility->Announce(control.window(),
        what == Accessible::Name ? Accessibility::Property::Name : Accessibility::Property::Description);
}

}  // namespace backend
