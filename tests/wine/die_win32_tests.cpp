// Dormel's form over the Win32 backend: the fonts its controls draw with, and what screen
// readers get for the panel and the button, before and after each throw.
#include "Unit1.h"
#include "Win32FormTest.h"

#include <iterator>
#include <vector>

namespace {

using Call = RecordingAccessibility::Call;
using Property = Accessibility::Property;
using DieForm = FormTest<TForm1>;

// The panel draws no text of its own and keeps no font.
constexpr DesignedFont kFonts[]
    = {{"Button1", 16, false}, {"Label1", 23, false}, {"Label2", 23, false}, {"Label3", 23, false}};

TEST_F(DieForm, EachTextHasItsDesignedFont)
{
    for (const DesignedFont& font : kFonts)
        ExpectFont(Window(font.control), font, Dpi());
}

// Before the first throw the panel is named "bez hodu"; each throw names it after the face and
// describes the button with it, each announced as it changes.
TEST_F(DieForm, EachThrowNamesThePanelAfterItsFaceAndDescribesTheButton)
{
    HWND panel = Window("Panel1");
    HWND button = Window("Button1");
    EXPECT_EQ(recorder->calls,
        (std::vector<Call>{{panel, Property::Name, false, "bez hodu"}, {panel, Property::Name, true, {}}}));
    for (const char* face : {"jednička", "jednička", "šestka", "dvojka"}) {
        SCOPED_TRACE(face);
        recorder->calls.clear();
        SendMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(recorder->calls,
            (std::vector<Call>{{panel, Property::Name, false, face}, {panel, Property::Name, true, {}},
                {button, Property::Description, false, std::string("Padla ") + face},
                {button, Property::Description, true, {}}}));
    }
}

}  // namespace
