/*
 * Checks which causes of a focus change count as an exit or select the whole text, what FocusMoves
 * makes of a sequence of reports, and how Tab goes round. The sequences are small scripts: helpers
 * build the steps, one switch plays them on a FocusMoves, and each move it returns is written as
 * words such as "exit a". The words are compared, in order, with the row's list. State carries
 * over from step to step within a row but not between rows, as each row gets its own FocusMoves.
 */
#include "FocusRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

struct CauseCase {
    FocusCause cause;
    const char* what;
    bool exits;  // the left field's OnExit runs
    bool selectsAll;  // the entered field selects its whole text
};

// The two answers are separate: Mouse and Other exit the left field without selecting in the
// entered one. No cause selects without also being an exit.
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

// A focus move as the table writes it: what the rules make of each reported move, in order.
struct Field {
    // Steps refer to a field by this letter, and the expected words end in it.
    char name;
    int window;
};

// Begin and End open and close a FocusMoves scope; each of the others is played as one call on
// FocusMoves.
enum class Op { On, Nothing, Saw, Turn, Begin, End, Forget };

// Members an op does not use keep their defaults and are not read. Begin dereferences cause, so a
// Begin step must carry one, as scope() ensures.
struct Step {
    Op op;
    char control = 0;  // On, Forget
    std::optional<FocusCause> cause = std::nullopt;  // On: the platform's; Begin: the scope's
    InputKind input = InputKind::Key;  // Saw
};

// Without a platformCause the move is judged by an open scope's cause, or else by what the gate
// saw since the last turn. With neither, it exits the left field but selects nothing.
Step on(char control, std::optional<FocusCause> platformCause = std::nullopt)
{
    return {Op::On, control, platformCause};
}
const Step kNothing{Op::Nothing};
const Step kTurn{Op::Turn};
const Step kEnd{Op::End};
Step saw(InputKind input) { return {Op::Saw, 0, std::nullopt, input}; }
Step scope(FocusCause cause) { return {Op::Begin, 0, cause}; }
Step forget(char control) { return {Op::Forget, control}; }

// The list must match whole, so an unexpected extra word fails the row just as a missing one does.
// Within one move the left field's word comes before the entered field's.
struct MoveCase {
    const char* what;
    std::vector<Step> steps;  // from the focus on field a, of window 1
    std::vector<std::string> done;  // "exit a" (the left field's OnExit runs), "leave a", "select b", "enter b"
};

// Fields a and b and button k in window 1, field c in window 2.
const MoveCase kMoves[] = {
    {"Tab, the platform's cause", {on('b', FocusCause::Keyboard)}, {"exit a", "select b"}},
    {"Tab, seen by the gate", {saw(InputKind::NavigationKey), on('b')}, {"exit a", "select b"}},
    {"Shift+Tab to the button", {saw(InputKind::NavigationKey), on('k')}, {"exit a", "select k"}},
    {"Tab from the button", {on('k', FocusCause::Keyboard), on('a', FocusCause::Keyboard)},
        {"exit a", "select k", "exit k", "select a"}},
    {"a click, the platform's cause", {on('b', FocusCause::Mouse)}, {"exit a", "enter b"}},
    {"a click, seen by the gate", {saw(InputKind::PointerPress), on('b')}, {"exit a", "enter b"}},
    {"a key seen by the gate", {saw(InputKind::Key), on('b')}, {"exit a", "enter b"}},
    {"what the gate saw lasts until the loop's next turn", {saw(InputKind::NavigationKey), kTurn, on('b')},
        {"exit a", "enter b"}},
    {"what the gate saw last counts", {saw(InputKind::PointerPress), saw(InputKind::NavigationKey), on('b')},
        {"exit a", "select b"}},
    {"the platform's cause goes before what the gate saw", {saw(InputKind::NavigationKey), on('b', FocusCause::Mouse)},
        {"exit a", "enter b"}},
    {"a popup opens and closes", {kNothing, on('a', FocusCause::Popup)}, {"leave a", "enter a"}},
    {"a popup, the focus staying on the field", {on('a', FocusCause::Popup)}, {"enter a"}},
    {"the window deactivated and activated again", {kNothing, on('a', FocusCause::Activation)}, {"leave a", "enter a"}},
    {"activated again by the backend's own move", {kNothing, scope(FocusCause::Activation), on('a'), kEnd},
        {"leave a", "enter a"}},
    {"activated by a click on another field", {kNothing, on('a', FocusCause::Activation), on('b', FocusCause::Mouse)},
        {"leave a", "enter a", "exit a", "enter b"}},
    {"to another window and back", {on('c', FocusCause::Mouse), on('a', FocusCause::Activation)},
        {"leave a", "enter c", "leave c", "enter a"}},
    {"the box over the field and the focus given back",
        {saw(InputKind::Key), kNothing, scope(FocusCause::Activation), on('a', FocusCause::Keyboard), kEnd},
        {"leave a", "enter a"}},
    {"the box after an exit, the focus given back to the field entered",
        {on('b', FocusCause::Keyboard), kNothing, scope(FocusCause::Activation), on('b'), kEnd},
        {"exit a", "select b", "leave b", "enter b"}},
    {"the start's focus on the field that has it", {scope(FocusCause::Start), on('a'), kEnd}, {"select a"}},
    {"the scope's cause goes before the platform's",
        {scope(FocusCause::Activation), on('b', FocusCause::Keyboard), kEnd}, {"leave a", "enter b"}},
    {"an inner scope, and the outer one back after it",
        {scope(FocusCause::Keyboard), scope(FocusCause::Activation), on('b'), kEnd, on('a'), kEnd, on('b')},
        {"leave a", "enter b", "exit b", "select a", "exit a", "enter b"}},
    {"a field that goes is left no more", {forget('a'), on('b', FocusCause::Keyboard)}, {"select b"}},
    {"another field's going leaves the focus", {forget('b'), on('b', FocusCause::Keyboard)}, {"exit a", "select b"}},
};

TEST(FocusRules, TheMovesABackendReportsAreExitsAndSelectAlls)
{
    // The switch below takes the address of a window member as the window's identity: that of
    // fields[0] for window 1 and of fields[3] for window 2. Field c must therefore stay at index 3
    // if fields are added or reordered.
    Field fields[] = {{'a', 1}, {'b', 1}, {'k', 1}, {'c', 2}};
    // The result of the search is dereferenced directly, so each letter used in a step has to be
    // in fields.
    const auto field = [&fields](char name) -> Field& {
        return *std::find_if(std::begin(fields), std::end(fields), [name](const Field& f) { return f.name == name; });
    };
    for (const MoveCase& c : kMoves) {
        FocusMoves<Field> moves;
        // Puts the focus on a before the script starts. The returned move is not recorded, so done
        // holds only what the row's own steps cause.
        moves.On(field('a'), &fields[0].window, FocusCause::Other);
        std::vector<std::string> done;
        // Either side of a move can be null and then adds no word. When a popup closes over a
        // field that kept the focus, nothing is left and only "enter a" is written; when the focus
        // goes to nothing, only the left side is written.
        const auto record = [&done](const FocusMoves<Field>::Move& move) {
            if (move.left != nullptr)
                done.push_back(std::string(move.exits ? "exit " : "leave ") + move.left->name);
            if (move.entered != nullptr)
                done.push_back(std::string(move.selectsAll ? "select " : "enter ") + move.entered->name);
        };
        // Used as a stack, so that a scope can outlive the step that opened it. It is declared
        // after moves and so destroyed before it, which matters because the scopes are built on
        // moves.
        std::vector<std::unique_ptr<FocusMoves<Field>::Scope>> scopes;
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::On: {
                Field& f = field(step.control);
                // Fields of one window share the window's identity.
                record(moves.On(f, f.window == 1 ? &fields[0].window : &fields[3].window, step.cause));
                break;
            }
            case Op::Nothing:
                record(moves.OnNothing());
                break;
            case Op::Saw:
                moves.Saw(step.input);
                break;
            case Op::Turn:
                moves.NextTurn();
                break;
            case Op::Begin:
                scopes.push_back(std::make_unique<FocusMoves<Field>::Scope>(moves, *step.cause));
                break;
            case Op::End:
                // Destroys the innermost scope, and the one around it counts again. In the row
                // with two scopes, b is entered under Activation ("leave a", "enter b"); after
                // this pop, a is entered under Keyboard ("exit b", "select a"). Each End needs an
                // open Begin.
                scopes.pop_back();
                break;
            case Op::Forget:
                // Forget adds no word itself; it shows in the next move. After forgetting a, going
                // to b gives only "select b", while forgetting b leaves "exit a" in place.
                moves.Forget(field(step.control));
                break;
            }
        }
        EXPECT_EQ(done, c.done) << c.what;
    }
}

TEST(FocusRules, TheFocusedControlIsTheLastReportedUntilTheFocusGoesToNothingOfOurs)
{
    Field a{'a', 1}, b{'b', 1};
    FocusMoves<Field> moves;
    EXPECT_EQ(moves.Focused(), nullptr);
    // Both calls pass the address of a's window, so b counts as being in the same window as a.
    moves.On(a, &a.window);
    moves.On(b, &a.window);
    EXPECT_EQ(moves.Focused(), &b);
    moves.OnNothing();
    EXPECT_EQ(moves.Focused(), nullptr);
}

// from and to are positions in the tab order, not indices into the controls array.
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
    // The tab order differs from the order in memory, so stepping through the array would fail:
    // forward from position 0, controls[2], leads to controls[0] and not to controls[3].
    const std::array<int*, 4> order = {&controls[2], &controls[0], &controls[3], &controls[1]};
    const std::span<int* const> tabOrder(order);
    // Addresses are compared because the controls all hold 0 and their values could not tell them
    // apart.
    for (const TabCase& c : kTabs)
        EXPECT_EQ(&NextInTabOrder(tabOrder, *order[c.from], c.direction), order[c.to]) << c.what;
    // With a single control the circle closes on itself, so both directions must give that same
    // control back.
    const std::array<int*, 1> alone = {&controls[0]};
    EXPECT_EQ(&NextInTabOrder(std::span<int* const>(alone), controls[0], TabDirection::Forward), &controls[0]);
    EXPECT_EQ(&NextInTabOrder(std::span<int* const>(alone), controls[0], TabDirection::Backward), &controls[0]);
}

}  // namespace
