/*
 * Checks how handler faults, deferred work and user input are ordered around a fault box. The
 * fixture stands in for the surroundings: work handed to the loop waits in a queue until Turn, and
 * a reported fault leaves its message and a closing callback for CloseBox to call. The tests drive
 * the dispatcher through these and read the order of events from the log.
 */
#include "Dispatcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A loop that runs the posted work when the test turns it, and a fault box the test closes.
class DispatcherTest : public testing::Test {
protected:
    void Turn()
    {
        // Work posted by running work is taken in the same turn. Each item leaves the queue before
        // its call, so that call may post more.
        while (!posted.empty()) {
            const auto work = std::move(posted.front());
            posted.pop_front();
            work();
        }
    }
    void CloseBox()
    {
        ASSERT_TRUE(closeBox);
        // The callback can run held handlers, and one of those may fault and open the next box.
        // Clearing the member first keeps that new callback from being wiped.
        const auto closed = std::move(closeBox);
        closeBox = nullptr;
        closed();
    }
    Dispatcher::Handler Log(std::string what)
    {
        return [this, what](TObject*) { log.push_back(what); };
    }
    Dispatcher::Handler Fault(std::string what)
    {
        return [what](TObject*) { throw std::runtime_error(what); };
    }

    std::deque<Dispatcher::Work> posted;
    std::vector<std::string> boxes;
    Dispatcher::Work closeBox;
    std::vector<std::string> log;
    Dispatcher dispatcher{[this](Dispatcher::Work work) { posted.push_back(std::move(work)); },
        [this](const std::exception& fault, Dispatcher::Work closed) {
            boxes.push_back(fault.what());
            closeBox = std::move(closed);
        }};
    TObject field, other;
};

TEST_F(DispatcherTest, AFaultIsReportedAndTheHandlerAfterItRuns)
{
    dispatcher.Dispatch(field, Fault("overflow"));
    EXPECT_EQ(boxes, std::vector<std::string>{"overflow"});
    CloseBox();
    dispatcher.Dispatch(field, Log("after"));
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(DispatcherTest, AFaultOfAnotherKindIsReportedAsAnException)
{
    // An int has no what() to show, so the box gets a fixed text.
    dispatcher.Dispatch(field, [](TObject*) { throw 42; });
    EXPECT_EQ(boxes, std::vector<std::string>{"Exception"});
}

TEST_F(DispatcherTest, TheHandlerGetsItsSender)
{
    TObject* sender = nullptr;
    dispatcher.Dispatch(field, [&sender](TObject* s) { sender = s; });
    EXPECT_EQ(sender, &field);
}

TEST_F(DispatcherTest, NoHandlerRunsWhileTheBoxIsOpenAndTheyRunInOrderOnceItCloses)
{
    dispatcher.Dispatch(field, Fault("first"));
    dispatcher.Dispatch(field, Log("change"));
    dispatcher.Defer(other, [this] { log.push_back("exit"); });
    // The turn comes while the box is open, so nothing may reach the log yet. Closing alone then
    // releases both, with no second turn.
    Turn();
    EXPECT_TRUE(log.empty());
    CloseBox();
    EXPECT_EQ(log, (std::vector<std::string>{"change", "exit"}));
}

TEST_F(DispatcherTest, DeferredWorkRunsFromTheLoopInOrderAndGoesWithItsOwner)
{
    dispatcher.Defer(field, [this] { log.push_back("field 1"); });
    dispatcher.Defer(other, [this] { log.push_back("other"); });
    dispatcher.Defer(field, [this] { log.push_back("field 2"); });
    EXPECT_EQ(posted.size(), 1u);  // one turn of the loop for all of it
    EXPECT_TRUE(log.empty());
    dispatcher.ForgetDeferred(other);
    Turn();
    EXPECT_EQ(log, (std::vector<std::string>{"field 1", "field 2"}));
}

TEST_F(DispatcherTest, InputPassesAfterTheDeferredWorkHasRun)
{
    dispatcher.Defer(field, [this] { log.push_back("exit"); });
    // No turn is made here: asking about input is itself what runs the waiting work first.
    EXPECT_TRUE(dispatcher.InputMayPass());
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

TEST_F(DispatcherTest, InputIsDroppedWhileTheBoxIsOpenOrWhenTheDeferredWorkOpenedOne)
{
    dispatcher.Defer(field, [this] { dispatcher.Dispatch(field, Fault("exit")); });
    dispatcher.Defer(other, [this] { log.push_back("select"); });
    // The first entry faults and opens the box, so the second stays held and input is refused,
    // again on the next call. Closing releases "select", after which input passes.
    EXPECT_FALSE(dispatcher.InputMayPass());
    EXPECT_EQ(boxes, std::vector<std::string>{"exit"});
    EXPECT_FALSE(dispatcher.InputMayPass());
    EXPECT_TRUE(log.empty());
    CloseBox();
    EXPECT_EQ(log, std::vector<std::string>{"select"});
    EXPECT_TRUE(dispatcher.InputMayPass());
}

TEST_F(DispatcherTest, ABoxThatBlocksWithinTheDeferredWorkLetsTheRestRunOnce)
{
    // As a desktop box does: it closes within the call that shows it.
    Dispatcher blocking{[this](Dispatcher::Work work) { posted.push_back(std::move(work)); },
        [this](const std::exception& fault, Dispatcher::Work closed) {
            boxes.push_back(fault.what());
            // Calling back here re-enters the dispatcher while its deferred work is still under
            // way.
            closed();
        }};
    blocking.Defer(field, [this, &blocking] { blocking.Dispatch(field, Fault("exit")); });
    blocking.Defer(field, [this] { log.push_back("select"); });
    Turn();
    EXPECT_EQ(boxes, std::vector<std::string>{"exit"});
    EXPECT_EQ(log, std::vector<std::string>{"select"});
    // Input behind work whose box has come and gone was meant for the window the box covered.
    blocking.Defer(field, [this, &blocking] { blocking.Dispatch(field, Fault("again")); });
    EXPECT_FALSE(blocking.InputMayPass());
    // Nothing was waiting this time, so no box came up and input passes.
    EXPECT_TRUE(blocking.InputMayPass());
}

}  // namespace
