// Tesmira_Pro's form over the Win32 backend: the fonts its controls draw with, the names
// that screen readers get for its fields, and a field changed by a screen reader while the
// fault box is open.
#include "Tesmira_Unit.h"
#include "Win32Boxes.h"
#include "Win32FormTest.h"

#include <oleacc.h>

#include <algorithm>
#include <iterator>

namespace {

using Property = Accessibility::Property;
using SolverForm = FormTest<TForm1>;

TEST_F(SolverForm, EachControlHasItsDesignedFont)
{
    ASSERT_EQ(form->ControlCount(), std::size(expected::kSolverControls));
    for (std::size_t i = 0; i < std::size(expected::kSolverControls); ++i) {
        EXPECT_EQ(form->ControlAt<TControl>(i).Name(), expected::kSolverControls[i].name);
        ExpectFont(form->ControlAt<TControl>(i).Native().window(), expected::kSolverControls[i], Dpi());
    }
}

// A static text sizes itself to its caption: a bold one is as wide as its caption drawn bold,
// and wider than in the normal weight.
TEST_F(SolverForm, BoldCaptionsAreAsWideAsTheBoldFaceDrawsThem)
{
    for (const char* control : {"StaticText5", "StaticText10"}) {
        SCOPED_TRACE(control);
        HWND window = Window(control);
        RECT r{};
        GetClientRect(window, &r);
        EXPECT_EQ(r.right, CaptionWidth(window, 13, true, Dpi()));
        EXPECT_GT(r.right, CaptionWidth(window, 13, false, Dpi()));
    }
}

// Each field's name from the table goes to the screen reader as its name, and nothing as a
// description.
TEST_F(SolverForm, EachFieldHasItsNameAsAName)
{
    for (const auto& [control, name] : expected::kSolverFieldNames) {
        SCOPED_TRACE(std::string(control));
        const RecordingAccessibility::Call set{Window(control), Property::Name, false, std::string(name)};
        EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), set), 1);
    }
    EXPECT_EQ(
        recorder->calls.size(), std::size(expected::kSolverFieldNames));  // no other control named, nothing described
}

// A screen reader sets a field's value through the field's accessible object (which sends it
// WM_SETTEXT) while the fault box is open: the handler waits until the box has closed, so nothing
// is computed under the box and no second box opens over it.
struct ChangeUnderTheBox {
    const char* name;
    const char* control;
    const wchar_t* value;
    int boxes;  // in all, the first one included
    const wchar_t* realPart;  // EditX1Re once the box has closed
};

void PrintTo(const ChangeUnderTheBox& change, std::ostream* out) { *out << change.name; }

class SolverFormUnderTheBox : public SolverForm, public testing::WithParamInterface<ChangeUnderTheBox> {
protected:
    std::wstring Text(std::string_view control) const
    {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window(control))) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(Window(control), text.data(), static_cast<int>(text.size()))));
        return text;
    }
    std::wstring Results() const
    {
        std::wstring all;
        for (const char* control : {"EditX1", "EditX2", "EditX1Re", "EditX2Re", "EditX1Im", "EditX2Im"})
            all += Text(control) + L"|";
        return all;
    }

    static void Close(HWND box) { SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    // Runs in the box's loop: the first box gets the change, then each box is closed.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        SolverFormUnderTheBox& test = *running;
        const std::vector<HWND> boxes = OpenBoxes();
        if (boxes.empty())
            return;
        if (test.changing) {  // a box over the first one, opened by the change
            for (HWND box : boxes)
                if (box != test.first) {
                    ++test.over;
                    Close(box);
                }
            return;
        }
        if (++test.shown == 1) {
            test.first = boxes.back();
            test.changing = true;
            test.Change();
            test.changing = false;
            test.underTheBox = test.Results();
        }
        Close(boxes.back());
    }
    void Change()
    {
        IAccessible* field = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(
                      Window(GetParam().control), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&field)),
            S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR value = SysAllocString(GetParam().value);
        EXPECT_EQ(field->put_accValue(self, value), S_OK);
        SysFreeString(value);
        field->Release();
    }

    static inline SolverFormUnderTheBox* running = nullptr;
    int shown = 0, over = 0;
    bool changing = false;
    HWND first = nullptr;
    std::wstring underTheBox;
};

TEST_P(SolverFormUnderTheBox, TheHandlerWaitsForTheBoxToClose)
{
    // The first form made in this process is the main window: when an earlier test's went, it
    // ended the loop, and the box would take that quit for its own.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    form->Show();  // the box's owner is the focused field's form
    ASSERT_EQ(GetFocus(), Window("EditA"));
    const std::wstring before = Results();
    running = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    form->EditA->SetText("0");
    KillTimer(nullptr, timer);
    running = nullptr;
    EXPECT_EQ(Settle().size(), 0u) << "a box opened after the change";
    EXPECT_EQ(over, 0);
    EXPECT_EQ(underTheBox, before);
    EXPECT_EQ(Text(GetParam().control), GetParam().value);
    EXPECT_EQ(shown, GetParam().boxes);
    EXPECT_EQ(Text("EditX1Re"), GetParam().realPart);
}

INSTANTIATE_TEST_SUITE_P(ScreenReader, SolverFormUnderTheBox,
    testing::Values(ChangeUnderTheBox{"EditAToANumber", "EditA", L"2", 1, L"-1.25"},
        ChangeUnderTheBox{"EditBStillWithAZero", "EditB", L"15", 2, L""}),
    [](const testing::TestParamInfo<ChangeUnderTheBox>& info) { return std::string(info.param.name); });

}  // namespace
