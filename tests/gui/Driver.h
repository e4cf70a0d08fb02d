#pragma once

// The in-process tests' driver: input given to a form as the platform gives it (the platform's own
// key and mouse events, queued until the loop takes them), the loop run until nothing is pending,
// and what the window shows read back from the platform's controls. Each backend implements it
// (QtDriver.cpp on Qt's offscreen platform, tests/wine/Win32Driver.cpp under wine); the cases
// (SolverCases.cpp, DieCases.cpp) are written against it and the framework's own API, and so run
// on each. A driver never calls a setter of the framework in place of input.

#include "Expected.h"
#include "TApplication.h"
#include "TEdit.h"
#include "TForm.h"
#include "WindowText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The keys a case presses (the framework's Key names only those its rules judge).
enum class Keyboard {
    Tab,
    Enter,
    KeypadEnter,
    Space,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    Escape,
    Select,
    H,
    V,
    Ctrl,
    Alt,
    Shift
};

class Driver {
public:
    // A fault box as it showed: its caption, its text, whether it had the stop icon and OK alone.
    struct Box {
        std::string caption;
        std::string text;
        bool stopIconAndOkAlone = false;
    };

    virtual ~Driver() = default;

    // Shows the form as the application does at start and runs the loop until it is active.
    virtual void Show(TForm& form) = 0;

    // Queue input for the window that has the focus; it is taken when the loop runs. A key
    // pressed again before its release is an auto-repeat; Ctrl, Alt and Shift stay held until
    // released. Text is typed a key stroke per character (ASCII letters, digits, '-', '.').
    virtual void Down(Keyboard key) = 0;
    virtual void Up(Keyboard key) = 0;
    virtual void Type(std::string_view text) = 0;
    // A click of the left button at the middle of a control, or at a point of the form's client
    // area in the table's pixels.
    virtual void Click(const TControl& control) = 0;
    virtual void ClickAt(const TForm& form, int x, int y) = 0;

    // Puts a text (in the window code page) on the system's clipboard, as another program would.
    virtual void SetClipboard(std::string_view text) = 0;

    // Runs the loop until nothing is pending: no posted work, no input queued or held back, no box
    // open. Each fault box that opens meanwhile is recorded and closed with Enter, as a user would.
    virtual void Settle() = 0;

    // What the window shows, its texts in the window code page as the framework's: the name of
    // the control with the focus ("" for none), an edit's selected text and caret position, the
    // window's caption, whether it is the active window.
    virtual std::string Focused() const = 0;
    virtual std::string Selection(const TEdit& edit) const = 0;
    virtual int Caret(const TEdit& edit) const = 0;
    virtual std::string Caption(const TForm& form) const = 0;
    virtual bool Active(const TForm& form) const = 0;
    // Every fault box shown since the driver was made, in order.
    virtual const std::vector<Box>& Boxes() const = 0;
};

// A UTF-8 text (the tests' expectations) in the window code page, as the framework's texts are.
inline std::string InWindowCodePage(std::string_view utf8)
{
    std::u16string utf16;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(c);
        }
        i += length;
    }
    return window_text::FromUtf16(utf16);
}

// The row of a form's expected table of that name.
inline const expected::Control& ExpectedControl(const expected::Form& form, std::string_view name)
{
    for (const expected::Control& control : form.controls)
        if (control.name == name)
            return control;
    throw std::invalid_argument("no control " + std::string(name) + " expected");
}

// The backend's driver, for the forms of the test program's application.
std::unique_ptr<Driver> MakeDriver();

// A form of the program under test, made from its table and shown, with its driver.
template <class Form>
class FormCase : public testing::Test {
protected:
    void SetUp() override
    {
        driver = MakeDriver();
        form = TForm::Create<Form>(Application->Owner());
        driver->Show(*form);
    }
    void TearDown() override
    {
        driver.reset();  // it releases the keys still held, and the loop takes them
        form.reset();
    }

    // A key pressed and released with the modifiers held, then the loop run until idle.
    void Press(Keyboard key, std::initializer_list<Keyboard> held = {})
    {
        for (Keyboard modifier : held)
            driver->Down(modifier);
        driver->Down(key);
        driver->Up(key);
        for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
            driver->Up(*modifier);
        driver->Settle();
    }
    void Type(std::string_view text)
    {
        driver->Type(text);
        driver->Settle();
    }
    void Click(const TControl& control)
    {
        driver->Click(control);
        driver->Settle();
    }
    // The control made from the table's row of that name.
    template <class Control = TEdit>
    Control& Named(std::string_view name) const
    {
        for (std::size_t i = 0; i < form->ControlCount(); ++i)
            if (form->template ControlAt<TControl>(i).Name() == name)
                return form->template ControlAt<Control>(i);
        throw std::invalid_argument("no control " + std::string(name));
    }

    std::unique_ptr<Driver> driver;
    std::unique_ptr<Form> form;
};
