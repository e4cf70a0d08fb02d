// A console program that reads another program's window back for the end-to-end tests: its
// frame, caption and controls (class, id, text, selection, focus, rectangles), and the message
// box and the popup menu the same process shows, as one line of JSON on stdout.
//
//   probe [--max-text N] <window caption>   one answer
//   probe [--max-text N] --serve            one answer per caption read from stdin, until EOF
//   probe                                   the visible top-level windows
//   probe --edit-menu                       the items of the system's context menu of an edit
//
// Served, a line "\tsettle\t<window caption>" is answered once the window's thread has run
// every message posted to it and every input queued for it before the line: {"settled":true}.
// A line "\trepeat\t<virtual-key code>\t<1 for an extended key, else 0>" sends a key-down of
// that key as input to the focused window's thread: a key already down, it comes as the key's
// auto-repeat does (a WM_KEYDOWN whose previous key state is down), answered {"sent":true}.
// A line "\tfield\t<window handle>\t<edit handle>" is answered with the edit's text, whether it
// has the focus and whether the window's process shows a message box:
// {"text":...,"focused":...,"box":...}, or {"text":null} once the edit is gone. It asks the
// window system a few questions where a whole reading asks hundreds: a test that polls a field
// uses it.
//
// Texts longer than --max-text characters are given as their length and first and last 16
// characters only. A window that is not there is answered with {"window":null}.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "Utf8Text.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr UINT kTimeoutMs = 3000;  // a program that does not answer within this is hung
constexpr size_t kEnds = 16;  // characters kept at each end of an abridged text
size_t maxText = static_cast<size_t>(-1);

// A JSON string of UTF-8 text.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Quoted(const std::wstring& text) { return Quoted(Utf8(text)); }

std::string Number(long long value) { return std::to_string(value); }

std::string Handle(HWND window) { return Number(static_cast<long long>(reinterpret_cast<INT_PTR>(window))); }

std::string RectJson(const RECT& r)
{
    return "[" + Number(r.left) + "," + Number(r.top) + "," + Number(r.right - r.left) + "," + Number(r.bottom - r.top)
        + "]";
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The window's text as its own window procedure gives it (WM_GETTEXT goes to the other
// process, which copies the text back), or nothing when the program does not answer. A message
// to another process is the costly part of a reading: a text that fits a first buffer takes one,
// a longer one asks for its length first.
bool TextOf(HWND window, std::wstring& text)
{
    constexpr size_t kFirstBuffer = 256;
    std::vector<wchar_t> buffer(kFirstBuffer, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
            SMTO_ABORTIFHUNG, kTimeoutMs, &copied))
        return false;
    if (copied + 1 < buffer.size()) {
        text.assign(buffer.data(), copied);
        return true;
    }
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &length))
        return false;
    buffer.assign(length + 1, L'\0');
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
            SMTO_ABORTIFHUNG, kTimeoutMs, &copied))
        return false;
    text.assign(buffer.data(), std::min<size_t>(copied, length));
    return true;
}

// "text" and "length", the text abridged past --max-text.
std::string TextJson(const std::wstring& text)
{
    std::string out = "\"length\":" + Number(static_cast<long long>(text.size()));
    if (text.size() <= maxText)
        return out + ",\"text\":" + Quoted(text);
    return out + ",\"head\":" + Quoted(text.substr(0, kEnds)) + ",\"tail\":" + Quoted(text.substr(text.size() - kEnds));
}

// The selection of an edit control in characters. The pointer form of EM_GETSEL gives
// positions past 65535; the result's two words are the fallback where it is not carried over.
std::string SelectionJson(HWND edit, const std::wstring& text)
{
    DWORD start = MAXDWORD;
    DWORD end = MAXDWORD;
    DWORD_PTR packed = 0;
    if (!SendMessageTimeoutW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end),
            SMTO_ABORTIFHUNG, kTimeoutMs, &packed))
        return "";
    if (start == MAXDWORD || end == MAXDWORD) {
        start = LOWORD(packed);
        end = HIWORD(packed);
    }
    std::string out = ",\"selection\":[" + Number(start) + "," + Number(end) + "]";
    if (start <= end && end <= text.size() && end - start <= maxText)
        out += ",\"selected\":" + Quoted(text.substr(start, end - start));
    return out;
}

struct Target {
    HWND window = nullptr;
    DWORD process = 0;
    DWORD thread = 0;
};

// The rectangle in the form's client coordinates.
RECT InClient(HWND form, RECT screen)
{
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&screen), 2);
    return screen;
}

void ControlsJson(HWND form, HWND parent, HWND focus, std::string& out)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT screen;
        GetWindowRect(child, &screen);
        const std::wstring className = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        std::wstring text;
        if (out.back() != '[')
            out += ",";
        out += "{\"hwnd\":" + Handle(child) + ",\"parent\":" + Handle(parent) + ",\"id\":" + Number(GetDlgCtrlID(child))
            + ",\"class\":" + Quoted(className) + ",\"style\":" + Number(static_cast<DWORD>(style))
            + ",\"visible\":" + (IsWindowVisible(child) ? "true" : "false") + ",\"enabled\":"
            + (IsWindowEnabled(child) ? "true" : "false") + ",\"focused\":" + (child == focus ? "true" : "false")
            + ",\"screen\":" + RectJson(screen) + ",\"client\":" + RectJson(InClient(form, screen));
        if (TextOf(child, text)) {
            out += "," + TextJson(text);
            if (lstrcmpiW(className.c_str(), L"Edit") == 0)
                out += SelectionJson(child, text);
        }
        out += "}";
        ControlsJson(form, child, focus, out);
    }
}

// The standard icons a message box may show, by the names of their MB_ICON flags.
struct StandardIcon {
    const char* name;
    WORD id;  // IDI_HAND and the others as numbers: a constant expression
};
constexpr StandardIcon kIcons[]
    = {{"stop", 32513}, {"question", 32514}, {"exclamation", 32515}, {"information", 32516}};

HICON StandardIconHandle(const StandardIcon& icon) { return LoadIconW(nullptr, MAKEINTRESOURCEW(icon.id)); }

// The pixels of a rectangle of the screen, as 32-bit BGRX.
std::vector<DWORD> ScreenPixels(const RECT& r, HDC source, int x, int y)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + w * h);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

int Distance(DWORD a, DWORD b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return sum;
}

// Which standard icon the box shows. Icon handles are shared between processes on Windows, so
// the handle tells; wine keeps a copy of each standard icon per process, so there the icon drawn
// on the screen is compared with each standard icon drawn on the same background.
std::string IconJson(HWND icon)
{
    DWORD_PTR shown = 0;
    SendMessageTimeoutW(icon, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &shown);
    for (const StandardIcon& standard : kIcons)
        if (reinterpret_cast<HICON>(shown) == StandardIconHandle(standard))
            return Quoted(standard.name) + ",\"icon_by\":\"handle\"";
    RECT r;
    GetWindowRect(icon, &r);
    HDC screen = GetDC(nullptr);
    const std::vector<DWORD> seen = ScreenPixels(r, screen, r.left, r.top);
    ReleaseDC(nullptr, screen);
    if (seen.empty())
        return "null";
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const char* best = nullptr;
    long long bestDistance = -1;
    for (const StandardIcon& standard : kIcons) {
        HDC canvas = CreateCompatibleDC(nullptr);
        HDC desktop = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(desktop, w, h);
        ReleaseDC(nullptr, desktop);
        HGDIOBJ old = SelectObject(canvas, bitmap);
        HBRUSH background = CreateSolidBrush(RGB(GetBValue(seen[0]), GetGValue(seen[0]), GetRValue(seen[0])));
        const RECT all = {0, 0, w, h};
        FillRect(canvas, &all, background);
        DeleteObject(background);
        DrawIconEx(canvas, 0, 0, StandardIconHandle(standard), 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
        const std::vector<DWORD> drawn = ScreenPixels(all, canvas, 0, 0);
        SelectObject(canvas, old);
        DeleteObject(bitmap);
        DeleteDC(canvas);
        long long distance = 0;
        for (size_t i = 0; i < seen.size(); ++i)
            distance += Distance(seen[i], drawn[i]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = standard.name;
        }
    }
    // Drawn alike but for rounding: on average less than one step per colour channel.
    if (bestDistance > static_cast<long long>(seen.size()) * 3)
        return "null,\"icon_distance\":" + Number(bestDistance);
    return Quoted(best) + ",\"icon_by\":\"pixels\"";
}

struct ClassSearch {
    DWORD process;
    const wchar_t* className;
    HWND found;
};

// The process's visible top-level window of a class, or null.
HWND FindOfClass(DWORD process, const wchar_t* className)
{
    ClassSearch search = {process, className, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<ClassSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s.process || !IsWindowVisible(window) || ClassOf(window) != s.className)
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

constexpr const wchar_t* kBoxClass = L"#32770";  // a dialog, as a message box is
constexpr const wchar_t* kMenuClass = L"#32768";  // a popup menu

// Where the process's popup menu is on the screen. Wine reads no other process's menu: the items
// of an edit's come from --edit-menu.
std::string MenuJson(HWND menu)
{
    if (menu == nullptr)
        return "null";
    RECT r;
    GetWindowRect(menu, &r);
    return "{\"hwnd\":" + Handle(menu) + ",\"rect\":" + RectJson(r) + "}";
}

// The items of the context menu that an EDIT control shows: user32's menu EDITMENU, in the
// prefix's language, each item's text (with its mnemonic) and command, a separator's being 0.
std::string EditMenuJson()
{
    HMENU menu = LoadMenuW(GetModuleHandleW(L"user32.dll"), L"EDITMENU");
    HMENU popup = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr)
        return "{\"items\":null}";
    std::string out = "{\"items\":[";
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(popup, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        out += std::string(i ? "," : "") + "{\"id\":" + Number(GetMenuItemID(popup, i))
            + ",\"text\":" + Quoted(std::wstring(text)) + "}";
    }
    DestroyMenu(menu);
    return out + "]}";
}

std::string BoxJson(HWND box)
{
    if (box == nullptr)
        return "null";
    RECT frame;
    GetWindowRect(box, &frame);
    std::wstring caption;
    TextOf(box, caption);
    std::string out = "{\"hwnd\":" + Handle(box) + ",\"caption\":" + Quoted(caption) + ",\"rect\":" + RectJson(frame);
    std::string buttons;
    std::string buttonRects;  // on the screen, for a click
    std::string icon = "null";
    std::wstring message;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring className = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        std::wstring text;
        if (lstrcmpiW(className.c_str(), L"Button") == 0 && IsWindowVisible(child) && TextOf(child, text)) {
            RECT rect;
            GetWindowRect(child, &rect);
            buttons += (buttons.empty() ? "" : ",") + Quoted(text);
            buttonRects += (buttonRects.empty() ? "" : ",") + RectJson(rect);
        } else if (lstrcmpiW(className.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
            icon = IconJson(child);
        else if (lstrcmpiW(className.c_str(), L"Static") == 0 && TextOf(child, text) && !text.empty())
            message += (message.empty() ? L"" : L"\n") + text;
    }
    return out + ",\"text\":" + Quoted(message) + ",\"icon\":" + icon + ",\"buttons\":[" + buttons + "]"
        + ",\"button_rects\":[" + buttonRects + "]}";
}

struct WindowSearch {
    std::wstring caption;
    HWND found;
};

HWND FindWindowByCaption(const std::wstring& caption)
{
    WindowSearch search = {caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<WindowSearch*>(data);
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            if (!IsWindowVisible(window) || s.caption != text || ClassOf(window) == kBoxClass)
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowJson(const std::wstring& caption)
{
    HWND window = FindWindowByCaption(caption);
    if (window == nullptr)
        return "{\"window\":null}";
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    RECT frame;
    RECT client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::wstring title;
    TextOf(window, title);
    std::string out = "{\"window\":{\"hwnd\":" + Handle(window) + ",\"process\":" + Number(process)
        + ",\"thread\":" + Number(thread) + ",\"class\":" + Quoted(ClassOf(window)) + ",\"caption\":" + Quoted(title)
        + ",\"frame\":" + RectJson(frame) + ",\"client\":" + RectJson(client)
        + ",\"dpi\":" + Number(GetDpiForWindow(window)) + ",\"minimized\":" + (IsIconic(window) ? "true" : "false")
        + "},\"focus\":" + Handle(gui.hwndFocus) + ",\"active\":" + Handle(gui.hwndActive)
        + ",\"foreground\":" + Handle(GetForegroundWindow()) + ",\"controls\":[";
    ControlsJson(window, window, gui.hwndFocus, out);
    return out + "],\"box\":" + BoxJson(FindOfClass(process, kBoxClass))
        + ",\"menu\":" + MenuJson(FindOfClass(process, kMenuClass)) + "}";
}

std::string TopLevelJson()
{
    std::string out = "{\"windows\":[";
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<std::string*>(data);
            if (!IsWindowVisible(window))
                return TRUE;
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (s.back() != '[')
                s += ",";
            s += "{\"hwnd\":" + Handle(window) + ",\"process\":" + Number(process)
                + ",\"class\":" + Quoted(ClassOf(window)) + ",\"caption\":" + Quoted(std::wstring(text)) + "}";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out + "]}";
}

// Windows makes a WM_PAINT only when the thread's queue holds no sent, posted or input message:
// once the window's update region, made here, is empty again, the thread has emptied its queue
// of every message queued before (and of those that they queued in turn).
std::string SettleJson(const std::wstring& caption)
{
    HWND window = FindWindowByCaption(caption);
    if (window == nullptr)
        return "{\"settled\":false,\"why\":\"no window\"}";
    InvalidateRect(window, nullptr, FALSE);
    const ULONGLONG deadline = GetTickCount64() + 10 * kTimeoutMs;
    while (GetUpdateRect(window, nullptr, FALSE)) {
        if (!IsWindow(window))
            return "{\"settled\":false,\"why\":\"the window went\"}";
        if (GetTickCount64() > deadline)
            return "{\"settled\":false,\"why\":\"the window was not painted\"}";
        Sleep(1);
    }
    return "{\"settled\":true}";
}

std::string RepeatJson(const std::string& arguments)
{
    char* end = nullptr;
    const unsigned long key = std::strtoul(arguments.c_str(), &end, 10);
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    input.ki.dwFlags = std::strtoul(end, nullptr, 10) != 0 ? KEYEVENTF_EXTENDEDKEY : 0;
    return SendInput(1, &input, sizeof input) == 1 ? "{\"sent\":true}" : "{\"sent\":false}";
}

HWND HandleFrom(const char* text, char** end)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(text, end, 10)));
}

std::string FieldJson(const std::string& arguments)
{
    char* end = nullptr;
    HWND window = HandleFrom(arguments.c_str(), &end);
    HWND edit = HandleFrom(end, nullptr);
    std::wstring text;
    if (!IsWindow(window) || !IsWindow(edit) || !TextOf(edit, text))
        return "{\"text\":null}";
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    return "{\"text\":" + Quoted(text) + ",\"focused\":" + (gui.hwndFocus == edit ? "true" : "false")
        + ",\"box\":" + (FindOfClass(process, kBoxClass) != nullptr ? "true" : "false") + "}";
}

void Answer(const std::string& json)
{
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    // Rectangles in the screen's pixels, whatever the screen's DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    bool serve = false;
    bool editMenu = false;
    std::wstring caption;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--max-text" && i + 1 < args.size())
            maxText = std::wcstoul(args[++i].c_str(), nullptr, 10);
        else if (args[i] == L"--serve")
            serve = true;
        else if (args[i] == L"--edit-menu")
            editMenu = true;
        else
            caption = args[i];
    }
    if (editMenu) {
        Answer(EditMenuJson());
        return 0;
    }
    if (!serve) {
        Answer(caption.empty() ? TopLevelJson() : WindowJson(caption));
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string settle = "\tsettle\t";
        const std::string repeat = "\trepeat\t";
        const std::string field = "\tfield\t";
        if (line.rfind(field, 0) == 0)
            Answer(FieldJson(line.substr(field.size())));
        else if (line.rfind(settle, 0) == 0)
            Answer(SettleJson(Wide(line.substr(settle.size()))));
        else if (line.rfind(repeat, 0) == 0)
            Answer(RepeatJson(line.substr(repeat.size())));
        else
            Answer(line.empty() ? TopLevelJson() : WindowJson(Wide(line)));
    }
    return 0;
}
