#pragma once

// The Win32 backend (Windows): each control owns one child window of the plain Win32 classes
// (EDIT, STATIC, BUTTON, and a panel class of its own), the form one top-level window, the
// application the message loop. Wide-character APIs throughout.
//
// Implements:
//   edit over EDIT: no length limit, the first line of a paste (Ctrl+V, Shift+Insert, the menu),
//     no typed line break
//   static text and label over one STATIC creator, sized to the caption; button over BUTTON
//     (its own Space kept, its keys by the shared rule); panel over a window class of its own,
//     in its colour
//   the focus's moves reported from WM_SETFOCUS and WM_KILLFOCUS; Tab in the table's order
//     through the windows' order and IsDialogMessageW
//   the fault box as MessageBoxW; posted work through a message-only window, modal loops too
//   the input gate in the message loop; the layout and fonts per monitor DPI
//   accessible names and descriptions through oleacc's property service
// Lacks:
//   a drop into an edit (a plain EDIT takes none)
//   a desktop file name (Windows takes a program's name and icon from its executable)
//   font fallbacks (Windows has MS Sans Serif)

#include "FormDescription.h"
#include "Native.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

class Accessibility;
class TControl;
class TForm;

// The one bridge between the framework's 8-bit texts and the wide-character API.
std::wstring ToWide(std::string_view text);
std::string WindowTextOf(HWND window);
void SetWindowTextOf(HWND window, std::string_view text);

// Accessible names and descriptions are UTF-8, not window texts.
std::wstring WideFromUtf8(std::u8string_view text);

// The id of every subclass the backend puts on a control's window (one per window procedure).
constexpr UINT_PTR kSubclassId = 1;

class NativeControl {
public:
    NativeControl(TControl& control, HWND window);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    HWND window() const { return window_; }
    TControl& control;

private:
    HWND window_;
};

// The fonts of one form at one DPI, made on first use.
class FontSet {
public:
    FontSet(int dpi, int designDpi)
        : dpi_(dpi)
        , designDpi_(designDpi)
    {
    }
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    HFONT Get(const FontDescription& font);

private:
    int dpi_;
    int designDpi_;
    std::map<std::tuple<std::string_view, int, bool>, HFONT> fonts_;
};

class NativeForm {
public:
    NativeForm(NativeApplication& app, HWND window, TForm& form);
    ~NativeForm() { DestroyWindow(window_); }
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    HWND window() const { return window_; }
    NativeApplication& app;
    TForm& form;
    std::unique_ptr<FontSet> fonts;
    int dpi = 96;
    HWND savedFocus = nullptr;  // the control that had the focus when the window was deactivated

private:
    HWND window_;
};

class NativeApplication {
public:
    NativeApplication();
    ~NativeApplication();
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;

    std::unique_ptr<Accessibility> accessibility;  // the system's; a test may put its own in its place
    HWND mainWindow = nullptr;  // the first form's: closing it ends the loop
    HWND postbox = nullptr;  // a message-only window for posted work, dispatched in modal loops too
};

// A new child window for a control inside its parent or the form, with the control's design:
// placed, with its font and its accessible name, a tab stop where its class takes the focus.
HWND CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, NativeApplication& app,
    const TControl& control, NativeForm& form, const NativeControl* parent);

// The one way from a window to the framework's object behind it: a property of the window, set
// as the object is made (NativeForm, NativeControl), read only from this thread's windows
// (another program's may carry a property of the same name). Null for any other window.
NativeForm* FormOf(HWND window);
void ForgetForm(HWND window);
NativeControl* NativeOf(HWND window);
TControl* ControlOf(HWND window);

// Places a control's window at its designed place and size and gives it its font, for the
// form's DPI.
void LayOut(HWND window, const ControlDescription& description, const NativeForm& form);

// The focus's moves to and from a control's window, reported as they happen.
void TrackFocus(HWND control);
