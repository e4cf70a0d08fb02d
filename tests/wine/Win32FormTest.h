#pragma once

// The Win32 backend's forms in-process, as GoogleTest tests (under wine, or on Windows), each
// program on a desktop of its own: each form made from its table inside the framework's
// application, with a recorder in place of the system's accessibility service, and the fonts its
// controls draw with read back. The shared cases of tests/gui run beside them (Win32Driver.cpp).

#include "Driver.h"
#include "Expected.h"
#include "TApplication.h"
#include "TForm.h"
#include "Utf8Text.h"
#include "win32/Win32Accessibility.h"
#include "win32/Win32Native.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Every name, description and change event the backend hands to the accessibility seam, in order.
class RecordingAccessibility final : public Accessibility {
public:
    struct Call {
        HWND window;
        Property property;
        bool announced;  // an Announce; a Set otherwise
        std::string text;  // what a Set set

        bool operator==(const Call&) const = default;
    };

    void Set(HWND window, Property property, std::u8string_view text) override
    {
        calls.push_back({window, property, false, std::string(text.begin(), text.end())});
    }
    void Announce(HWND window, Property property) override { calls.push_back({window, property, true, {}}); }

    std::vector<Call> calls;
};

void PrintTo(const RecordingAccessibility::Call& call, std::ostream* out);

// Runs the loop until nothing is pending, as the shared cases' driver does; returns the fault
// boxes that opened meanwhile, each closed.
inline std::vector<Driver::Box> Settle()
{
    const std::unique_ptr<Driver> driver = MakeDriver();
    driver->Settle();
    return driver->Boxes();
}

// A form of the program under test, made from its table as the application makes it, with the
// recorder in place (from before the form's controls exist).
template <class Form>
class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<RecordingAccessibility>();
        recorder = owned.get();
        Application->Native().accessibility = std::move(owned);
        form = TForm::Create<Form>(Application->Owner());
    }
    void TearDown() override { form.reset(); }

    HWND Window(std::string_view control) const
    {
        for (std::size_t i = 0; i < form->ControlCount(); ++i)
            if (form->template ControlAt<TControl>(i).Name() == control)
                return form->template ControlAt<TControl>(i).Native().window();
        ADD_FAILURE() << "no control " << control;
        return nullptr;
    }
    int Dpi() const { return static_cast<int>(GetDpiForWindow(form->Native().window())); }

    std::unique_ptr<Form> form;
    RecordingAccessibility* recorder = nullptr;
};

// Checks the font a control was given (WM_GETFONT) against its expected row: the family and the
// character height at the form's DPI as asked for, and the weight both as asked and as the face
// drawn has it.
void ExpectFont(HWND window, const expected::Control& expected, int dpi);

// The width in pixels of the window's caption drawn in the expected family at a character height.
int CaptionWidth(HWND window, int height, bool bold, int dpi);
