// Tesmira_Pro's form on every backend, through the backend's driver: typing, Tab and clicks,
// the focus and the selection, the fault box and the input queued behind a faulting exit.
#include "Driver.h"
#include "Tesmira_Unit.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Results = std::array<std::string, 6>;  // x1, x2, Re x1, Re x2, Im x1, Im x2

const Results kNone = {};
const Results kComplex256 = {"", "", "-1.25", "-1.25", " 1.20", " 1.20"};
const Results kReal156 = {"-2.00", "-3.00", "", "", "", ""};
constexpr auto kInvalid = "Invalid floating point operation.";

class SolverWindow : public FormCase<TForm1> {
protected:
    Results results() const
    {
        return {form->EditX1->Text(), form->EditX2->Text(), form->EditX1Re->Text(), form->EditX2Re->Text(),
            form->EditX1Im->Text(), form->EditX2Im->Text()};
    }
    // Selects the focused field's whole text from the keyboard (a Win32 EDIT takes no Ctrl+A).
    void selectFocusedField()
    {
        Press(Keyboard::Home);
        Press(Keyboard::End, {Keyboard::Shift});
    }
    void clearFocusedField()
    {
        selectFocusedField();
        Press(Keyboard::Delete);
    }
    // Makes a = 0 from the keyboard (EditA has the focus, its text selected): one box, closed.
    void typeAZero()
    {
        Type("0");
        ASSERT_EQ(driver->Boxes().size(), 1u);
        ASSERT_EQ(driver->Focused(), "EditA");
    }
};

TEST_F(SolverWindow, StartsWithTheCoefficientsAndNoResults)
{
    EXPECT_EQ(driver->Caption(*form), InWindowCodePage(expected::kSolver.caption));
    for (const TEdit* edit : {form->EditA, form->EditB, form->EditC})
        EXPECT_EQ(edit->Text(), ExpectedControl(expected::kSolver, edit->Name()).text);
    EXPECT_EQ(results(), kNone);
    EXPECT_EQ(driver->Focused(), "EditA");
    EXPECT_EQ(driver->Selection(*form->EditA), "1");
}

TEST_F(SolverWindow, LeavingAFieldShowsTheRealRoots)
{
    Press(Keyboard::Tab);
    EXPECT_EQ(driver->Focused(), "EditB");
    EXPECT_EQ(results(), kReal156);
    EXPECT_EQ(driver->Selection(*form->EditB), "5");
}

TEST_F(SolverWindow, TypingRecomputesAtOnce)
{
    Type("2");  // replaces the selected "1"
    EXPECT_EQ(results(), kComplex256);
    Press(Keyboard::Backspace);
    Type("1");
    EXPECT_EQ(results(), kReal156);
}

TEST_F(SolverWindow, AFaultShowsTheBoxLeavesTheFieldsAndGivesTheFocusBack)
{
    Type("2");
    const Results before = results();
    clearFocusedField();
    EXPECT_EQ(results(), before);
    EXPECT_TRUE(driver->Boxes().empty());

    Type("0");
    ASSERT_EQ(driver->Boxes().size(), 1u);
    const Driver::Box box = driver->Boxes().front();
    EXPECT_EQ(box.text, kInvalid);
    EXPECT_EQ(box.caption, Application->Title);
    EXPECT_TRUE(box.stopIconAndOkAlone);
    EXPECT_EQ(results(), before);
    EXPECT_EQ(form->EditA->Text(), "0");
    // Nobody but the framework gives the focus back here: the offscreen platform, like X11 without
    // a window manager, and wine's null display driver do not.
    EXPECT_EQ(driver->Focused(), "EditA");
    EXPECT_TRUE(driver->Active(*form));

    // Every further change or exit that still faults shows the box again; regaining the focus is
    // no exit.
    Type(".");
    EXPECT_EQ(driver->Boxes().size(), 2u);
    EXPECT_EQ(driver->Focused(), "EditA");
    Press(Keyboard::Tab);
    EXPECT_EQ(driver->Boxes().size(), 3u);
    EXPECT_EQ(results(), before);
    EXPECT_EQ(driver->Focused(), "EditB");  // the box opened once the focus was there
}

TEST_F(SolverWindow, DivisionByZeroEndsWithAFullStop)
{
    Press(Keyboard::Tab);
    Type("-5");
    Press(Keyboard::Tab, {Keyboard::Shift});
    Type("0");
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes().front().text, "Floating point division by zero.");
}

// A click into EditB and the keys after it arrive together while a = 0 (as when the program is
// busy): leaving EditA faults once, and the keys queued behind the click reach the box, not EditB.
TEST_F(SolverWindow, InputQueuedBehindAFaultingExitGoesToTheBox)
{
    typeAZero();
    driver->Click(*form->EditB);
    driver->Down(Keyboard::End);
    driver->Up(Keyboard::End);
    driver->Type("5");
    driver->Settle();
    EXPECT_EQ(driver->Boxes().size(), 2u);
    EXPECT_EQ(form->EditB->Text(), "5");
    EXPECT_EQ(driver->Focused(), "EditB");
}

// A Tab out of EditA while a = 0 and a digit typed straight after it, both before the loop runs:
// the digit reaches the box that the exit opens and goes with it; EditB, which has the focus once
// the box has closed, keeps its text.
TEST_F(SolverWindow, AKeyQueuedBehindATabOutOfAFaultingFieldGoesToTheBox)
{
    typeAZero();
    driver->Down(Keyboard::Tab);
    driver->Up(Keyboard::Tab);
    driver->Type("7");
    driver->Settle();
    EXPECT_EQ(driver->Boxes().size(), 2u);
    EXPECT_EQ(driver->Focused(), "EditB");
    EXPECT_EQ(form->EditB->Text(), "5");
    EXPECT_EQ(form->EditA->Text(), "0");
}

TEST_F(SolverWindow, ASignAloneChangesNothing)
{
    Press(Keyboard::Tab);
    EXPECT_EQ(results(), kReal156);
    Press(Keyboard::Tab);
    clearFocusedField();
    Type("-");
    EXPECT_EQ(results(), kReal156);
    Type(".");  // "-." reads as -0
    EXPECT_EQ(results(), (Results{" 0.00", "-5.00", "", "", "", ""}));
}

// Tab goes round the fields in their order, Shift+Tab the other way.
class SolverWindowTabOrder : public SolverWindow, public testing::WithParamInterface<bool> { };

TEST_P(SolverWindowTabOrder, GoesRoundTheFields)
{
    const bool shift = GetParam();
    std::vector<std::string> order(std::begin(expected::kSolverTabOrder), std::end(expected::kSolverTabOrder));
    if (shift)
        std::reverse(order.begin() + 1, order.end());  // from EditA backwards
    order.push_back(order.front());
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < order.size(); ++i) {
        seen.push_back(driver->Focused());
        if (shift)
            Press(Keyboard::Tab, {Keyboard::Shift});
        else
            Press(Keyboard::Tab);
    }
    EXPECT_EQ(seen, order);
}

INSTANTIATE_TEST_SUITE_P(Keys, SolverWindowTabOrder, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "ShiftTab" : "Tab"); });

// The left field's OnExit runs first; then the entered field selects its whole text, even the text
// the exit has just written into it (here over what the program had put there).
struct RewriteCase {
    const char* name;
    int tabsToFrom;  // Tabs from EditA to the field left
    const char* typed;  // into that field
    bool shift;
    const char* to;
    const char* selected;
};

void PrintTo(const RewriteCase& c, std::ostream* out) { *out << c.name; }

class SolverWindowRewrite : public SolverWindow, public testing::WithParamInterface<RewriteCase> { };

TEST_P(SolverWindowRewrite, EnteringAFieldTheExitRewroteSelectsTheNewText)
{
    const RewriteCase& c = GetParam();
    for (int i = 0; i < c.tabsToFrom; ++i)
        Press(Keyboard::Tab);
    Type(c.typed);  // replaces the selected text
    Named(c.to).SetText("mine");
    if (c.shift)
        Press(Keyboard::Tab, {Keyboard::Shift});
    else
        Press(Keyboard::Tab);
    EXPECT_EQ(driver->Focused(), c.to);
    EXPECT_EQ(Named(c.to).Text(), c.selected);
    EXPECT_EQ(driver->Selection(Named(c.to)), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Keys, SolverWindowRewrite,
    testing::Values(RewriteCase{"TabFromEditCIntoEditX1", 2, "", false, "EditX1", "-2.00"},
        RewriteCase{"ShiftTabFromEditAIntoEditX1Im", 0, "2", true, "EditX1Im", " 1.20"}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

TEST_F(SolverWindow, TextTypedIntoAResultFieldStaysUntilTheNextUpdate)
{
    Click(*form->EditX1);
    selectFocusedField();  // the roots EditA's exit wrote
    Type("mine");
    Press(Keyboard::Tab);
    EXPECT_EQ(form->EditX1->Text(), "mine");
    for (int i = 0; i < 5; ++i)  // round to EditA
        Press(Keyboard::Tab);
    ASSERT_EQ(driver->Focused(), "EditA");
    Type("1");
    EXPECT_EQ(form->EditX1->Text(), "-2.00");
}

// A click into a field that holds text places the caret and selects nothing, once every queued
// event (a select-all the focus change may have queued) has run.
TEST_F(SolverWindow, AClickPlacesTheCaretAndLeavingByMouseRecomputes)
{
    Click(*form->EditB);
    EXPECT_EQ(results(), kReal156);  // EditA was left by the click
    EXPECT_EQ(driver->Focused(), "EditB");
    EXPECT_EQ(driver->Selection(*form->EditB), "");
    EXPECT_EQ(driver->Caret(*form->EditB), 1);  // after the "5", where the click landed
}

// A click on a static text or on the window's background moves no focus and runs no exit.
TEST_F(SolverWindow, AClickOnAStaticTextMovesNoFocus)
{
    Click(Named<TControl>("StaticText5"));
    EXPECT_EQ(driver->Focused(), "EditA");
    EXPECT_EQ(driver->Selection(*form->EditA), "1");
    EXPECT_EQ(results(), kNone);
}

TEST_F(SolverWindow, AClickOnTheBackgroundMovesNoFocus)
{
    driver->ClickAt(*form, 300, 60);  // nothing there
    driver->Settle();
    EXPECT_EQ(driver->Focused(), "EditA");
    EXPECT_EQ(driver->Selection(*form->EditA), "1");
    EXPECT_EQ(results(), kNone);
}

// A single-line field keeps a pasted text up to its first line break.
struct PasteCase {
    const char* name;
    const char* pasted;
    bool shiftInsert;  // Ctrl+V otherwise
    const char* kept;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class SolverWindowPaste : public SolverWindow, public testing::WithParamInterface<PasteCase> { };

TEST_P(SolverWindowPaste, KeepsTheTextUpToItsFirstLineBreak)
{
    driver->SetClipboard(GetParam().pasted);
    if (GetParam().shiftInsert)
        Press(Keyboard::Insert, {Keyboard::Shift});
    else
        Press(Keyboard::V, {Keyboard::Ctrl});
    EXPECT_EQ(form->EditA->Text(), GetParam().kept);  // over the selected "1"
    EXPECT_EQ(results(), kComplex256);
}

INSTANTIATE_TEST_SUITE_P(Keys, SolverWindowPaste,
    testing::Values(PasteCase{"LFCtrlV", "2\n", false, "2"}, PasteCase{"CRLFCtrlV", "2\r\n", false, "2"},
        PasteCase{"CRShiftInsert", "2\r", true, "2"}, PasteCase{"TwoLinesShiftInsert", "2\n3\n", true, "2"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(SolverWindow, TheTextAfterTheCaretStays)
{
    Click(*form->EditB);
    Press(Keyboard::Home);
    driver->SetClipboard("1\n9");
    Press(Keyboard::V, {Keyboard::Ctrl});
    EXPECT_EQ(form->EditB->Text(), "15");
    EXPECT_EQ(driver->Caret(*form->EditB), 1);
}

// The edit field has no length limit: a pasted megabyte stays whole and is read whole.
TEST_F(SolverWindow, APastedMegabyteStaysWhole)
{
    const std::string text = std::string(1 << 20, ' ') + "2";
    driver->SetClipboard(text);
    Press(Keyboard::V, {Keyboard::Ctrl});
    EXPECT_EQ(form->EditA->Text().size(), text.size());
    EXPECT_EQ(results(), kComplex256);
    Press(Keyboard::Backspace);  // one more keystroke: now empty of digits
    EXPECT_EQ(results(), kComplex256);
    Type("1");
    EXPECT_EQ(results(), kReal156);
}

}  // namespace
