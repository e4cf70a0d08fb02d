#pragma once

// The Win32 backend's side of the framework's classes: each control owns one child window of
// the plain Win32 classes (EDIT, STATIC, BUTTON, and a panel class of its own), the form one
// top-level window, the application the message loop. Wide-character APIs throughout.

#include "FocusRules.h"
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

class NativeControl {
public:
    NativeControl(TControl& control, HWND window);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    HWND window() const { return window_; }

private:
    HWND window_;
};

// Design pixels to the screen's.
int Scaled(int designPixels, int dpi, int designDpi);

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
    NativeForm(HWND window, TForm& form)
        : form(form)
        , window_(window)
    {
    }
    ~NativeForm() { DestroyWindow(window_); }
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    HWND window() const { return window_; }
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

// A new child window for a control, with the control's design; the form lays it out.
HWND CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, TControl* parent, TForm& form,
    const ControlDescription& description);

// The native controls of each class.
NativePtr<NativeControl> CreateEdit(TControl& control, TControl* parent, TForm& form);
NativePtr<NativeControl> CreateButton(TControl& control, TControl* parent, TForm& form);
NativePtr<NativeControl> CreateLabel(TControl& control, TControl* parent, TForm& form);
NativePtr<NativeControl> CreatePanel(TControl& control, TControl* parent, TForm& form);

// The form behind a top-level window of a form, or null.
NativeForm* FormOf(HWND window);

// The control behind one of the form's child windows, or null for any other window.
TControl* ControlOf(HWND window);

// Places a control's window and gives it its font for the form's DPI; a label then sizes itself
// to its caption.
void LayOut(HWND window, const ControlDescription& description, NativeForm& form);
void FitToText(HWND window);

// Focus tracking for an edit: its focus changes reported to the shared rules with their cause.
void TrackFocus(HWND control);
// Marks the focus changes made while it lives with their cause.
class FocusCauseScope {
public:
    explicit FocusCauseScope(FocusCause cause);
    ~FocusCauseScope();
    FocusCauseScope(const FocusCauseScope&) = delete;
    FocusCauseScope& operator=(const FocusCauseScope&) = delete;

private:
    FocusCause previous_;
};
