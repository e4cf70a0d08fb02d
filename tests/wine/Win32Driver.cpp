// The shared cases' driver over the Win32 backend: keys and clicks through SendInput, which puts
// them into the system's input queue as a keyboard and a mouse do (with the key state that
// modifiers and auto-repeat are read from), and the loop run by the backend's own RunLoop until a
// timer, the last message a queue gives, finds nothing else in the queue and no box open. Each
// test program has a desktop of its own (Win32FormTest.cpp), so that the input of the tests that
// run side by side in one wine prefix cannot reach another's window.
#include "Backend.h"
#include "Driver.h"
#include "Win32Boxes.h"
#include "WindowText.h"
#include "win32/Win32Native.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

std::string textOf(HWND window) { return WindowTextOf(window); }

WORD virtualKey(Keyboard key)
{
    switch (key) {
    case Keyboard::Tab:
        return VK_TAB;
    case Keyboard::Enter:
    case Keyboard::KeypadEnter:
        return VK_RETURN;
    case Keyboard::Space:
        return VK_SPACE;
    case Keyboard::Backspace:
        return VK_BACK;
    case Keyboard::Delete:
        return VK_DELETE;
    case Keyboard::Insert:
        return VK_INSERT;
    case Keyboard::Home:
        return VK_HOME;
    case Keyboard::End:
        return VK_END;
    case Keyboard::Escape:
        return VK_ESCAPE;
    case Keyboard::Select:
        return VK_SELECT;
    case Keyboard::H:
        return 'H';
    case Keyboard::V:
        return 'V';
    case Keyboard::Ctrl:
        return VK_CONTROL;
    case Keyboard::Alt:
        return VK_MENU;
    case Keyboard::Shift:
        return VK_SHIFT;
    }
    return 0;
}

// The keys whose scan code comes with the extended prefix (keypad Enter, the navigation block).
bool extended(Keyboard key)
{
    return key == Keyboard::KeypadEnter || key == Keyboard::Delete || key == Keyboard::Insert || key == Keyboard::Home
        || key == Keyboard::End;
}

void send(WORD vk, bool up, bool extendedKey = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extendedKey ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

std::vector<HWND> childrenOf(HWND box, std::wstring_view className)
{
    struct Search {
        std::wstring_view className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        box,
        [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (s.className == name && IsWindowVisible(window))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Driver::Box readBox(HWND box)
{
    Driver::Box read{textOf(box), {}, false};
    bool stop = false;
    for (HWND text : childrenOf(box, L"Static")) {
        if (const auto icon = reinterpret_cast<HICON>(SendMessageW(text, STM_GETICON, 0, 0)))
            stop = stop || icon == LoadIconW(nullptr, IDI_HAND);
        else if (GetWindowTextLengthW(text) > 0)
            read.text = textOf(text);
    }
    const std::vector<HWND> buttons = childrenOf(box, L"Button");
    read.stopIconAndOkAlone = stop && buttons.size() == 1 && GetDlgCtrlID(buttons.front()) == IDOK;
    return read;
}

class Win32Driver final : public Driver {
public:
    ~Win32Driver() override
    {
        for (Keyboard key : std::set<Keyboard>(down_))
            Up(key);
        Settle();
    }

    void Show(TForm& form) override
    {
        // The first form made in this process is the main window: when an earlier test's went,
        // it posted the loop's end.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        form.Show();
        Settle();
        EXPECT_EQ(GetForegroundWindow(), form.Native().window());
    }

    void Down(Keyboard key) override
    {
        send(virtualKey(key), false, extended(key));
        down_.insert(key);
    }
    void Up(Keyboard key) override
    {
        send(virtualKey(key), true, extended(key));
        down_.erase(key);
    }
    void Type(std::string_view text) override
    {
        for (char c : text) {
            const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
            ASSERT_NE(scan, -1) << "no key types " << c;
            const bool shift = (scan & 0x100) != 0;
            if (shift)
                send(VK_SHIFT, false);
            send(LOBYTE(scan), false);
            send(LOBYTE(scan), true);
            if (shift)
                send(VK_SHIFT, true);
        }
    }
    void Click(const TControl& control) override
    {
        RECT r{};
        GetWindowRect(control.Native().window(), &r);
        clickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void ClickAt(const TForm& form, int x, int y) override
    {
        const int dpi = static_cast<int>(GetDpiForWindow(form.Native().window()));
        POINT at{MulDiv(x, dpi, form.Description().pixelsPerInch), MulDiv(y, dpi, form.Description().pixelsPerInch)};
        ClientToScreen(form.Native().window(), &at);
        clickAt(at);
    }

    void SetClipboard(std::string_view text) override
    {
        const std::u16string utf16 = window_text::ToUtf16(text);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (utf16.size() + 1) * sizeof(char16_t));
        ASSERT_NE(data, nullptr);
        auto* copy = static_cast<char16_t*>(GlobalLock(data));
        std::copy(utf16.begin(), utf16.end(), copy);
        copy[utf16.size()] = u'\0';
        GlobalUnlock(data);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        EXPECT_NE(SetClipboardData(CF_UNICODETEXT, data), nullptr);
        CloseClipboard();
    }

    void Settle() override
    {
        running_ = this;
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, tick);
        backend::RunLoop(Application->Native());
        KillTimer(nullptr, timer);
        running_ = nullptr;
    }

    std::string Focused() const override
    {
        const TControl* control = ControlOf(GetFocus());
        return control != nullptr ? std::string(control->Name()) : std::string();
    }
    std::string Selection(const TEdit& edit) const override
    {
        DWORD start = 0, end = 0;
        HWND window = edit.Native().window();
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        const std::wstring selected = text.substr(start, end - start);
        return window_text::FromUtf16({reinterpret_cast<const char16_t*>(selected.data()), selected.size()});
    }
    int Caret(const TEdit& edit) const override
    {
        DWORD start = 0, end = 0;
        SendMessageW(
            edit.Native().window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return static_cast<int>(end);
    }
    std::string Caption(const TForm& form) const override { return textOf(form.Native().window()); }
    bool Active(const TForm& form) const override { return GetActiveWindow() == form.Native().window(); }
    const std::vector<Box>& Boxes() const override { return boxes_; }

private:
    static void clickAt(POINT at)
    {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        INPUT inputs[3] = {};
        for (INPUT& input : inputs)
            input.type = INPUT_MOUSE;
        // Absolute positions run from 0 to 65535 over the screen: the middle of the pixel.
        inputs[0].mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / width);
        inputs[0].mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / height);
        inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, inputs, sizeof(INPUT));
    }

    // Runs as the queue's last message, in the backend's loop, a box's or a menu's: a box that
    // showed is read and closed with Enter, a menu the platform opened (the window's menu on
    // Alt+Space, the menu bar's mode on a lone Alt) is closed with Escape, as a user would; with
    // neither and nothing else queued the loop ends.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        Win32Driver& driver = *running_;
        const std::vector<HWND> boxes = OpenBoxes();
        for (HWND box : boxes) {
            if (driver.closing_.insert(box).second) {
                driver.boxes_.push_back(readBox(box));
                send(VK_RETURN, false);
                send(VK_RETURN, true);
            }
        }
        if (!boxes.empty())
            return;
        driver.closing_.clear();
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (GetGUIThreadInfo(GetCurrentThreadId(), &gui)
            && (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0) {
            send(VK_ESCAPE, false);
            send(VK_ESCAPE, true);
            return;
        }
        if (HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0
            && !Application->Owner().events.Handlers().HasDeferred())
            PostQuitMessage(0);
    }

    static inline Win32Driver* running_ = nullptr;
    std::set<Keyboard> down_;
    std::set<HWND> closing_;
    std::vector<Box> boxes_;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<Win32Driver>(); }
