// Tesmira_Pro's form over the Win32 backend: the fonts its controls draw with, and the names
// that screen readers get for its fields.
#include "Tesmira_Unit.h"
#include "Win32FormTest.h"

#include <algorithm>
#include <iterator>

namespace {

using Property = Accessibility::Property;
using SolverForm = FormTest<TForm1>;

// "MS Sans Serif" at a pixel height, bold or not (the form font is 11 pixels, regular).
constexpr DesignedFont kFonts[] = {{"StaticText1", 16, true}, {"StaticText2", 16, true}, {"StaticText3", 16, true},
    {"StaticText4", 11, true}, {"EditA", 11, false}, {"EditB", 11, false}, {"EditC", 11, false},
    {"StaticText5", 13, true}, {"StaticText7", 16, true}, {"StaticText6", 16, true}, {"StaticText8", 11, false},
    {"StaticText9", 11, false}, {"StaticText10", 13, true}, {"StaticText11", 16, true}, {"StaticText12", 16, true},
    {"StaticText13", 11, false}, {"StaticText14", 11, false}, {"EditX1", 11, false}, {"EditX2", 11, false},
    {"EditX1Re", 11, false}, {"EditX2Re", 11, false}, {"StaticText15", 16, true}, {"StaticText16", 16, true},
    {"EditX2Im", 11, false}, {"EditX1Im", 11, false}};

struct FieldName {
    const char* control;
    const char* name;  // UTF-8
};
constexpr FieldName kFieldNames[] = {{"EditA", "koeficient a"}, {"EditB", "koeficient b"}, {"EditC", "koeficient c"},
    {"EditX1", "kořen x₁"}, {"EditX2", "kořen x₂"}, {"EditX1Re", "reálná část x₁"}, {"EditX2Re", "reálná část x₂"},
    {"EditX1Im", "imaginární část x₁"}, {"EditX2Im", "imaginární část x₂"}};

TEST_F(SolverForm, EachControlHasItsDesignedFont)
{
    ASSERT_EQ(form->ControlCount(), std::size(kFonts));
    for (std::size_t i = 0; i < std::size(kFonts); ++i) {
        EXPECT_EQ(form->ControlAt<TControl>(i).Name(), kFonts[i].control);
        ExpectFont(form->ControlAt<TControl>(i).Native().window(), kFonts[i], Dpi());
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
    for (const FieldName& field : kFieldNames) {
        SCOPED_TRACE(field.control);
        const RecordingAccessibility::Call set{Window(field.control), Property::Name, false, field.name};
        EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), set), 1);
    }
    EXPECT_EQ(recorder->calls.size(), std::size(kFieldNames));  // no other control named, nothing described
}

}  // namespace
