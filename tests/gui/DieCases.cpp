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

// The rows of a face as the window shows them (face 0: before the first throw).
Rows face(int number)
{
    if (number == 0)
        return {};
    const auto rows = expected::FaceRows(number);
    return {std::string(rows[0]), std::string(rows[1]), std::string(rows[2])};
}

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
        EXPECT_EQ(rows(), face(throwsSeen_ == 0 ? 0 : expected::kThrows[throwsSeen_ - 1]));
    }

private:
    int throwsSeen_ = 0;
};

TEST_F(DieWindow, StartsBlankWithTheFocusOnTheButton)
{
    EXPECT_EQ(driver->Caption(*form), InWindowCodePage(expected::kDie.caption));
    EXPECT_EQ(form->Button1->Caption(), InWindowCodePage(ExpectedControl(expected::kDie, "Button1").text));
    EXPECT_EQ(rows(), face(0));
    EXPECT_EQ(driver->Focused(), "Button1");
}

TEST_F(DieWindow, TheFirstClickShowsFaceOne)
{
    Click(*form->Button1);
    EXPECT_EQ(rows(), face(1));
}

// Space, Enter and keypad Enter each throw; the twelve faces are the same in every run.
TEST_F(DieWindow, TwelveThrowsFromTheKeyboard)
{
    const Keyboard keys[] = {Keyboard::Space, Keyboard::Enter, Keyboard::KeypadEnter};
    for (std::size_t i = 0; i < 12; ++i) {
        Press(keys[i % 3]);
        expectThrows(1);
    }
}

// The button's press rule: each row is the input given to the button, which has the focus, and
// the throws it makes.
struct PressCase {
    const char* name;
    std::vector<std::pair<bool, Keyboard>> input;  // true: down, false: up
    int throws;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

constexpr bool kDown = true, kUp = false;

const PressCase kPressCases[] = {
    {"Enter", {{kDown, Keyboard::Enter}, {kUp, Keyboard::Enter}}, 1},
    {"KeypadEnter", {{kDown, Keyboard::KeypadEnter}, {kUp, Keyboard::KeypadEnter}}, 1},
    // Enter presses on each key-down, its auto-repeat included, not on the release.
    {"EnterHeldDownRepeatsThreeTimes", {{kDown, Keyboard::Enter}, {kDown, Keyboard::Enter}, {kDown, Keyboard::Enter}},
        3},
    {"KeypadEnterHeldDownRepeatsTwice", {{kDown, Keyboard::KeypadEnter}, {kDown, Keyboard::KeypadEnter}}, 2},
    {"EnterDownWithoutItsRelease", {{kDown, Keyboard::Enter}}, 1},
    // Space presses on the release that ends a press begun on the button, once however long held.
    {"Space", {{kDown, Keyboard::Space}, {kUp, Keyboard::Space}}, 1},
    {"SpaceDownWithoutItsRelease", {{kDown, Keyboard::Space}}, 0},
    {"SpaceHeldDownPressesOnceOnItsRelease",
        {{kDown, Keyboard::Space}, {kDown, Keyboard::Space}, {kDown, Keyboard::Space}, {kUp, Keyboard::Space}}, 1},
    {"SpaceReleasedWithCtrlHeldAfterAPlainPress",
        {{kDown, Keyboard::Space}, {kDown, Keyboard::Ctrl}, {kUp, Keyboard::Space}, {kUp, Keyboard::Ctrl}}, 1},
    {"SpaceReleasedAfterAPressBegunWithCtrl",
        {{kDown, Keyboard::Ctrl}, {kDown, Keyboard::Space}, {kUp, Keyboard::Ctrl}, {kUp, Keyboard::Space}}, 0},
    // Nothing presses with Ctrl, Alt or Shift held.
    {"CtrlEnter", {{kDown, Keyboard::Ctrl}, {kDown, Keyboard::Enter}, {kUp, Keyboard::Enter}, {kUp, Keyboard::Ctrl}},
        0},
    {"AltEnter", {{kDown, Keyboard::Alt}, {kDown, Keyboard::Enter}, {kUp, Keyboard::Enter}, {kUp, Keyboard::Alt}}, 0},
    {"ShiftEnter", {{kDown, Keyboard::Shift}, {kDown, Keyboard::Enter}, {kUp, Keyboard::Enter}, {kUp, Keyboard::Shift}},
        0},
    {"ShiftKeypadEnter",
        {{kDown, Keyboard::Shift}, {kDown, Keyboard::KeypadEnter}, {kUp, Keyboard::KeypadEnter},
            {kUp, Keyboard::Shift}},
        0},
    {"CtrlEnterHeldDown",
        {{kDown, Keyboard::Ctrl}, {kDown, Keyboard::Enter}, {kDown, Keyboard::Enter}, {kUp, Keyboard::Enter},
            {kUp, Keyboard::Ctrl}},
        0},
    {"ShiftSpace", {{kDown, Keyboard::Shift}, {kDown, Keyboard::Space}, {kUp, Keyboard::Space}, {kUp, Keyboard::Shift}},
        0},
    {"CtrlSpace", {{kDown, Keyboard::Ctrl}, {kDown, Keyboard::Space}, {kUp, Keyboard::Space}, {kUp, Keyboard::Ctrl}},
        0},
    {"AltSpace", {{kDown, Keyboard::Alt}, {kDown, Keyboard::Space}, {kUp, Keyboard::Space}, {kUp, Keyboard::Alt}}, 0},
    // No other key presses.
    {"Select", {{kDown, Keyboard::Select}, {kUp, Keyboard::Select}}, 0},
    {"ALetter", {{kDown, Keyboard::H}, {kUp, Keyboard::H}}, 0},
    {"Escape", {{kDown, Keyboard::Escape}, {kUp, Keyboard::Escape}}, 0},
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
    Press(Keyboard::Enter);
    expectThrows(1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DieWindowPress, testing::ValuesIn(kPressCases),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// A click presses, with a modifier held too.
TEST_F(DieWindow, AClickPressesWithAModifierHeld)
{
    for (Keyboard modifier : {Keyboard::Ctrl, Keyboard::Alt, Keyboard::Shift}) {
        driver->Down(modifier);
        driver->Click(*form->Button1);
        driver->Up(modifier);
        driver->Settle();
        expectThrows(1);
    }
}

}  // namespace
