// TControl over a child window: creating it from its row of the table, finding the control
// behind a window, laying it out at the form's DPI with its font, and what assistive technology
// reads for it (MSAA names and descriptions through oleacc's property service).
#include "TApplication.h"
#include "TForm.h"
#include "Win32Native.h"

#include <initguid.h>  // the oleacc property ids are defined here, not in a library

#include <oleacc.h>

#include <vector>

namespace {

constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which the dialog keys send
constexpr wchar_t kControlProperty[] = L"TesmiraControl";

void setAccessibleText(HWND window, const MSAAPROPID& property, std::string_view text)
{
    if (IAccPropServices* service = Application->Native().accessibility)
        service->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, WideFromUtf8(text).c_str());
}

}  // namespace

TControl::TControl(const ControlDescription& description, std::unique_ptr<NativeControl> native)
    : description_(description)
    , native_(std::move(native))
{
    SetPropW(native_->window(), kControlProperty, this);
    if (!description.accessibleName.empty())
        setAccessibleText(native_->window(), PROPID_ACC_NAME, description.accessibleName);
}

TControl::~TControl() { RemovePropW(native_->window(), kControlProperty); }

void TControl::SetAccessibleName(std::string_view name)
{
    setAccessibleText(native_->window(), PROPID_ACC_NAME, name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, native_->window(), OBJID_CLIENT, CHILDID_SELF);
}

void TControl::SetAccessibleDescription(std::string_view description)
{
    setAccessibleText(native_->window(), PROPID_ACC_DESCRIPTION, description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, native_->window(), OBJID_CLIENT, CHILDID_SELF);
}

HWND CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, TControl* parent, TForm& form,
    const ControlDescription& description)
{
    const auto row = &description - form.Description().controls.data();
    HWND parentWindow = parent != nullptr ? parent->Native().window() : form.Native().window();
    // Placed and given its font by LayOut once it is a control.
    return CreateWindowExW(exStyle, className, ToWide(description.text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parentWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + row)), GetModuleHandleW(nullptr), nullptr);
}

TControl* ControlOf(HWND window)
{
    // Only windows of this thread: another program's window may carry a property of that name.
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return static_cast<TControl*>(GetPropW(window, kControlProperty));
}

int Scaled(int designPixels, int dpi, int designDpi) { return MulDiv(designPixels, dpi, designDpi); }

FontSet::~FontSet()
{
    for (const auto& entry : fonts_)
        DeleteObject(entry.second);
}

HFONT FontSet::Get(const FontDescription& font)
{
    const auto key = std::make_tuple(font.family, font.height, font.bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // A negative height is the character height in pixels, as the table gives it.
        HFONT made = CreateFontW(Scaled(font.height, dpi_, designDpi_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_SWISS, ToWide(font.family).c_str());
        it = fonts_.emplace(key, made).first;
    }
    return it->second;
}

void LayOut(TControl& control, NativeForm& form)
{
    const ControlDescription& d = control.Description();
    const int dpi = form.dpi;
    const int design = form.form.Description().pixelsPerInch;
    HWND window = control.Native().window();
    SetWindowPos(window, nullptr, Scaled(d.bounds.left, dpi, design), Scaled(d.bounds.top, dpi, design),
        Scaled(d.bounds.width, dpi, design), Scaled(d.bounds.height, dpi, design), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.fonts->Get(d.font)), TRUE);
    if (d.kind == ControlClass::StaticText || d.kind == ControlClass::Label)
        FitToText(window);
}

void FitToText(HWND window)
{
    // An empty caption keeps the designed size.
    const int length = GetWindowTextLengthW(window);
    if (length == 0)
        return;
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.data(), length, &r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    SetWindowPos(window, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}
