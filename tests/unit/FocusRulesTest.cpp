#include "FocusRules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace {

struct CauseCase {
    FocusCause cause;
    const char* what;
    bool exits;  // the left field's OnExit runs
    bool selectsAll;  // the entered field selects its whole text
};

const CauseCase kCauses[] = {
    {FocusCause::Keyboard, "Tab or Shift+Tab", true, true},
    {FocusCause::Mouse, "a click into a control", true, false},
    {FocusCause::Start, "the window first shown", true, true},
    {FocusCause::Activation, "the window (de)activated", false, false},
    {FocusCause::Popup, "a context menu", false, false},
    {FocusCause::LeftWindow, "to no other control of the window", false, false},
    {FocusCause::Other, "anything else", true, false},
};

TEST(FocusRules, WhichChangesExitAndWhichSelectAll)
{
    for (const CauseCase& c : kCauses) {
        EXPECT_EQ(CountsAsExit(c.cause), c.exits) << c.what;
        EXPECT_EQ(SelectsAllOnEntry(c.cause), c.selectsAll) << c.what;
    }
}

TEST(FocusRules, ACauseHoldsWhileItsScopeLivesAndTheOuterOneComesBack)
{
    FocusCauses causes;
    EXPECT_EQ(causes.Current(), FocusCause::Other);
    {
        const FocusCauses::Scope key(causes, FocusCause::Keyboard);
        EXPECT_EQ(causes.Current(), FocusCause::Keyboard);
        {
            const FocusCauses::Scope back(causes, FocusCause::Activation);
            EXPECT_EQ(causes.Current(), FocusCause::Activation);
        }
        EXPECT_EQ(causes.Current(), FocusCause::Keyboard);
    }
    EXPECT_EQ(causes.Current(), FocusCause::Other);
}

TEST(FocusRules, ACauseMarkedUntilTheNextTurnEndsThereAndAScopedOneGoesFirst)
{
    FocusCauses causes;
    std::vector<std::function<void()>> turn;
    causes.MarkUntilNextTurn(FocusCause::Mouse, [&turn](std::function<void()> work) { turn.push_back(work); });
    EXPECT_EQ(causes.Current(), FocusCause::Mouse);
    {
        const FocusCauses::Scope key(causes, FocusCause::Keyboard);
        EXPECT_EQ(causes.Current(), FocusCause::Keyboard);
        turn.front()();
    }
    EXPECT_EQ(causes.Current(), FocusCause::Other);
}

struct TabCase {
    const char* what;
    int from;
    TabDirection direction;
    int to;
};

const TabCase kTabs[] = {
    {"Tab to the next", 0, TabDirection::Forward, 1},
    {"Tab from the last to the first", 3, TabDirection::Forward, 0},
    {"Shift+Tab to the one before", 2, TabDirection::Backward, 1},
    {"Shift+Tab from the first to the last", 0, TabDirection::Backward, 3},
};

TEST(FocusRules, TabMovesRoundTheOrderInACircle)
{
    std::array<int, 4> controls{};
    const std::array<int*, 4> order = {&controls[2], &controls[0], &controls[3], &controls[1]};
    const std::span<int* const> tabOrder(order);
    for (const TabCase& c : kTabs)
        EXPECT_EQ(&NextInTabOrder(tabOrder, *order[c.from], c.direction), order[c.to]) << c.what;
    const std::array<int*, 1> alone = {&controls[0]};
    EXPECT_EQ(&NextInTabOrder(std::span<int* const>(alone), controls[0], TabDirection::Forward), &controls[0]);
    EXPECT_EQ(&NextInTabOrder(std::span<int* const>(alone), controls[0], TabDirection::Backward), &controls[0]);
}

}  // namespace
