// Dormel's form on every backend, through the backend's driver: what it shows at start, the faces
// it throws, and the keys and clicks that press the button and those that do not.
#include "Driver.h"
#include "Throw.h"
#include "Unit1.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Rows = std::array<std::string, 3>;

// The faces' rows as the window shows them: top, middle, bottom.
const Rows kFace[] = {
    {},
    {"", "   *   ", ""},
    {"*", "", "      *"},
    {"*", "   *   ", "      *"},
    {"*     *", "  ", "*     *"},
    {"*     *", "   * ", "*     *"},
    {"*     *", "*     *", "*     *"},
};
// The faces of the first throws, the same in every run.
constexpr int kThrows[] = {1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3};

class DieWindow : public FormCase<TForm1> {
protected:
    void SetUp() override
    {
        GeneratorSeed = 0;  // as at program start
        FormCase::SetUp();
    }
    Rows rows() const { return {form->Label1->Caption(), form->Label2->Caption(), form->Label3->Caption()}; }
    // Checks that the window shows the face of each throw made since the last call.
    void expectThrows(int count)
    {
        SCOPED_TRACE("after throw " + std::to_string(throwsSeen_ + count));
        throwsSeen_ += count;
        EXPECT_EQ(rows(), throwsSeen_ == 0 ? kFace[0] : kFace[kThrows[throwsSeen_ - 1]]);
    }

private:
    int throwsSeen_ = 0;
};

TEST_F(DieWindow, StartsBlankWithTheFocusOnTheButton)
{
    EXPECT_EQ(driver->Caption(*form), window_text::FromUtf16(u"Hrací kostka"));
    EXPECT_EQ(form->Button1->Caption(), window_text::FromUtf16(u"Házej"));
    EXPECT_EQ(rows(), kFace[0]);
    EXPECT_EQ(driver->Focused(), "Button1");
}

TEST_F(DieWindow, TheFirstClickShowsFaceOne)
{
    Click(*form->Button1);
    EXPECT_EQ(rows(), kFace[1]);
}

// Space, Enter and keypad Enter each throw; the twelve faces are the same in every run.
TEST_F(DieWindow, TwelveThrowsFromTheKeyboard)
{
    const Key keys[] = {Key::Space, Key::Enter, Key::KeypadEnter};
    for (std::size_t i = 0; i < std::size(kThrows); ++i) {
        Press(keys[i % 3]);
        expectThrows(1);
    }
}

// The button's press rule: each row is the input given to the button, which has the focus, and
// the throws it makes.
struct PressCase {
    const char* name;
    std::vector<std::pair<bool, Key>> input;  // true: down, false: up
    int throws;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

constexpr bool kDown = true, kUp = false;

const PressCase kPressCases[] = {
    {"Enter", {{kDown, Key::Enter}, {kUp, Key::Enter}}, 1},
    {"KeypadEnter", {{kDown, Key::KeypadEnter}, {kUp, Key::KeypadEnter}}, 1},
    // Enter presses on each key-down, its auto-repeat included, not on the release.
    {"EnterHeldDownRepeatsThreeTimes", {{kDown, Key::Enter}, {kDown, Key::Enter}, {kDown, Key::Enter}}, 3},
    {"KeypadEnterHeldDownRepeatsTwice", {{kDown, Key::KeypadEnter}, {kDown, Key::KeypadEnter}}, 2},
    {"EnterDownWithoutItsRelease", {{kDown, Key::Enter}}, 1},
    // Space presses on the release that ends a press begun on the button, once however long held.
    {"Space", {{kDown, Key::Space}, {kUp, Key::Space}}, 1},
    {"SpaceDownWithoutItsRelease", {{kDown, Key::Space}}, 0},
    {"SpaceHeldDownPressesOnceOnItsRelease",
        {{kDown, Key::Space}, {kDown, Key::Space}, {kDown, Key::Space}, {kUp, Key::Space}}, 1},
    {"SpaceReleasedWithCtrlHeldAfterAPlainPress",
        {{kDown, Key::Space}, {kDown, Key::Ctrl}, {kUp, Key::Space}, {kUp, Key::Ctrl}}, 1},
    {"SpaceReleasedAfterAPressBegunWithCtrl",
        {{kDown, Key::Ctrl}, {kDown, Key::Space}, {kUp, Key::Ctrl}, {kUp, Key::Space}}, 0},
    // Nothing presses with Ctrl, Alt or Shift held.
    {"CtrlEnter", {{kDown, Key::Ctrl}, {kDown, Key::Enter}, {kUp, Key::Enter}, {kUp, Key::Ctrl}}, 0},
    {"AltEnter", {{kDown, Key::Alt}, {kDown, Key::Enter}, {kUp, Key::Enter}, {kUp, Key::Alt}}, 0},
    {"ShiftEnter", {{kDown, Key::Shift}, {kDown, Key::Enter}, {kUp, Key::Enter}, {kUp, Key::Shift}}, 0},
    {"ShiftKeypadEnter", {{kDown, Key::Shift}, {kDown, Key::KeypadEnter}, {kUp, Key::KeypadEnter}, {kUp, Key::Shift}},
        0},
    {"CtrlEnterHeldDown",
        {{kDown, Key::Ctrl}, {kDown, Key::Enter}, {kDown, Key::Enter}, {kUp, Key::Enter}, {kUp, Key::Ctrl}}, 0},
    {"ShiftSpace", {{kDown, Key::Shift}, {kDown, Key::Space}, {kUp, Key::Space}, {kUp, Key::Shift}}, 0},
    {"CtrlSpace", {{kDown, Key::Ctrl}, {kDown, Key::Space}, {kUp, Key::Space}, {kUp, Key::Ctrl}}, 0},
    {"AltSpace", {{kDown, Key::Alt}, {kDown, Key::Space}, {kUp, Key::Space}, {kUp, Key::Alt}}, 0},
    // No other key presses.
    {"Select", {{kDown, Key::Select}, {kUp, Key::Select}}, 0},
    {"ALetter", {{kDown, Key::H}, {kUp, Key::H}}, 0},
    {"Escape", {{kDown, Key::Escape}, {kUp, Key::Escape}}, 0},
};

class DieWindowPress : public DieWindow, public testing::WithParamInterface<PressCase> { };

TEST_P(DieWindowPress, ThrowsAsTheRuleSays)
{
    for (const auto& [down, key] : GetParam().input) {
        if (down)
            driver->Down(key);
        else
            driver->Up(key);
    }
    driver->Settle();
    expectThrows(GetParam().throws);
    EXPECT_EQ(GeneratorSeed == 0, GetParam().throws == 0) << "the generator moved without a face shown";
    // The button still takes the next plain press: a press the rule refused leaves nothing behind.
    Press(Key::Enter);
    expectThrows(1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DieWindowPress, testing::ValuesIn(kPressCases),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// A click presses, with a modifier held too.
TEST_F(DieWindow, AClickPressesWithAModifierHeld)
{
    for (Key modifier : {Key::Ctrl, Key::Alt, Key::Shift}) {
        driver->Down(modifier);
        driver->Click(*form->Button1);
        driver->Up(modifier);
        driver->Settle();
        expectThrows(1);
    }
}

}  // namespace
