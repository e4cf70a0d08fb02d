/*
 * Runs handlers inside a catch and keeps one queue for work that must wait. Handlers that arrive
 * while a box is open join that queue. It drains from a posted callback, ahead of input or when a
 * box closes, and boxOpen_ holds it back meanwhile.
 */
#include "Dispatcher.h"

#include <stdexcept>

Dispatcher::Dispatcher(Post post, ReportFault reportFault)
    : post_(std::move(post))
    , reportFault_(std::move(reportFault))
{
}

void Dispatcher::Dispatch(TObject& sender, const Handler& handler)
{
    if (boxOpen_) {
        Defer(sender, [this, &sender, handler] { Dispatch(sender, handler); });
        return;
    }
    try {
        handler(&sender);
    } catch (const std::exception& fault) {
        Report(fault);
    } catch (...) {
        Report(std::runtime_error("Exception"));
    }
}

void Dispatcher::Report(const std::exception& fault)
{
    // Set before the call, since reportFault_ may block in a loop that dispatches more events.
    boxOpen_ = true;
    ++boxesShown_;
    reportFault_(fault, [this] {
        boxOpen_ = false;
        RunDeferred();
    });
}

void Dispatcher::Defer(const TObject& owner, Work work)
{
    deferred_.push_back({&owner, std::move(work)});
    if (!deferredPosted_) {
        deferredPosted_ = true;
        post_([this] {
            deferredPosted_ = false;
            RunDeferred();
        });
    }
}

void Dispatcher::RunDeferred()
{
    // A box that blocks closes within the work that opened it, and calls this again: the outer
    // run goes on with what is left.
    if (runningDeferred_)
        return;
    runningDeferred_ = true;
    while (!boxOpen_ && !deferred_.empty()) {
        // Leaves the queue before it runs, as the work may itself defer or forget entries.
        const Work work = std::move(deferred_.front().work);
        deferred_.pop_front();
        work();
    }
    runningDeferred_ = false;
}

void Dispatcher::ForgetDeferred(const TObject& owner)
{
    std::erase_if(deferred_, [&owner](const Deferred& d) { return d.owner == &owner; });
}

bool Dispatcher::InputMayPass()
{
    if (boxOpen_)
        return false;
    // A blocking box has closed again when RunDeferred returns, so only the count reveals it.
    const unsigned shown = boxesShown_;
    RunDeferred();
    return !boxOpen_ && boxesShown_ == shown;
}
