// TApplication over the Win32 message loop: the title from the executable's path, the dialog
// keys (Tab and Shift+Tab in the order of the windows) through IsDialogMessageW, and the fault
// box (MessageBoxW, stop icon, one OK button), after which the focus is back where it was.
#include "TApplication.h"
#include "Win32Native.h"
#include "WindowText.h"

#include <commctrl.h>
#include <oleacc.h>

#include <vector>

namespace {

std::string executablePath()
{
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    return window_text::FromUtf16(std::u16string(path.data(), path.data() + length));
}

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

bool isDialogKey(MSG& message)
{
    HWND window = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (window == nullptr)
        return false;
    FocusCauseScope cause(isNavigationKey(message) ? FocusCause::Keyboard : FocusCause::Other);
    return IsDialogMessageW(window, &message) != FALSE;
}

}  // namespace

NativeApplication::NativeApplication()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
            reinterpret_cast<void**>(&accessibility))))
        accessibility = nullptr;
}

NativeApplication::~NativeApplication()
{
    if (accessibility != nullptr)
        accessibility->Release();
    CoUninitialize();
}

TApplication::TApplication(int&, char**)
    : native_(std::make_unique<NativeApplication>())
    , Title(ApplicationTitleFromPath(executablePath()))
{
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    Application = nullptr;
}

// Windows takes a program's name and icon from its executable and its shortcuts.
void TApplication::SetDesktopFileName(std::string_view) { }

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!isDialogKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

void TApplication::ShowException(const std::exception& fault)
{
    HWND focused = GetFocus();
    HWND owner = focused != nullptr ? GetAncestor(focused, GA_ROOT) : native_->mainWindow;
    MessageBoxW(owner, ToWide(FaultBoxText(fault.what())).c_str(), ToWide(Title).c_str(), MB_ICONSTOP | MB_OK);
    if (focused != nullptr && IsWindow(focused)) {
        FocusCauseScope back(FocusCause::Activation);
        SetFocus(focused);
    }
}
