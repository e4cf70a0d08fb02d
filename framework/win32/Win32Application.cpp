// The application over the Win32 message loop: the dialog keys (Tab and Shift+Tab in the order
// of the windows) through IsDialogMessageW, input to a form gated by the shared rules, posted
// work through a message-only window, and the fault box (MessageBoxW, stop icon, one OK button;
// its text takes no focus, as every message box's).
#include "Backend.h"
#include "TForm.h"
#include "Win32Accessibility.h"
#include "Win32Native.h"
#include "WindowText.h"

#include <commctrl.h>
#include <objbase.h>

#include <vector>

namespace {

constexpr UINT kPosted = WM_APP + 2;  // lParam: the work, owned by the message

// The keys by which the dialog manager moves the focus.
bool isNavigationKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

bool isDialogKey(NativeApplication& app, MSG& message)
{
    HWND window = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (window == nullptr)
        return false;
    const FocusCauses::Scope cause(
        app.focusCauses, isNavigationKey(message) ? FocusCause::Keyboard : FocusCause::Other);
    return IsDialogMessageW(window, &message) != FALSE;
}

bool isInput(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// Input on its way to a form's window passes its form's gate first.
bool mayPass(const MSG& message)
{
    if (!isInput(message.message) || message.hwnd == nullptr)
        return true;
    const NativeForm* form = FormOf(GetAncestor(message.hwnd, GA_ROOT));
    return form == nullptr || form->form.Events().InputMayPass();
}

LRESULT CALLBACK postboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == kPosted) {
        const std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
        (*work)();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createPostbox()
{
    WNDCLASSEXW postboxClass{};
    postboxClass.cbSize = sizeof postboxClass;
    postboxClass.lpfnWndProc = postboxProc;
    postboxClass.hInstance = GetModuleHandleW(nullptr);
    postboxClass.lpszClassName = L"TApplicationPostbox";
    RegisterClassExW(&postboxClass);
    return CreateWindowExW(
        0, postboxClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, postboxClass.hInstance, nullptr);
}

}  // namespace

NativeApplication::NativeApplication()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    accessibility = SystemAccessibility();
    postbox = createPostbox();
}

NativeApplication::~NativeApplication()
{
    DestroyWindow(postbox);
    accessibility.reset();  // its COM object goes before COM does
    CoUninitialize();
}

void NativeDeleter::operator()(NativeApplication* native) const { delete native; }
void NativeDeleter::operator()(NativeForm* native) const { delete native; }
void NativeDeleter::operator()(NativeControl* native) const { delete native; }

namespace backend {

// Windows has MS Sans Serif: no fallback to apply; the Czech texts of its controls are the
// system's own.
NativePtr<NativeApplication> CreateApplication(int&, char**)
{
    return NativePtr<NativeApplication>(new NativeApplication);
}

std::string ExecutablePath(const NativeApplication&)
{
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    return window_text::FromUtf16(std::u16string(path.data(), path.data() + length));
}

// Windows takes a program's name and icon from its executable and its shortcuts.
void SetDesktopFileName(NativeApplication&, std::string_view) { }

int RunLoop(NativeApplication& app)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!mayPass(message))
            continue;
        if (!isDialogKey(app, message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

void Post(NativeApplication& app, std::function<void()> work)
{
    auto* posted = new std::function<void()>(std::move(work));
    if (!PostMessageW(app.postbox, kPosted, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

void ShowFaultBox(NativeApplication& app, NativeForm* owner, std::string_view caption, std::string_view text,
    std::function<void()> closed)
{
    MessageBoxW(owner != nullptr ? owner->window() : app.mainWindow, ToWide(text).c_str(), ToWide(caption).c_str(),
        MB_ICONSTOP | MB_OK);
    closed();
}

TControl* FocusedControl(const NativeApplication&) { return ControlOf(GetFocus()); }

}  // namespace backend
