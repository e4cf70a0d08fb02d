#pragma once

#include "TObject.h"

#include <deque>
#include <exception>
#include <functional>

// The one place where an event handler runs: its fault is caught and reported, and nothing
// unwinds into the toolkit. Beside it the work that follows an event (the left field's OnExit,
// the entered field's select-all) and the gate input passes. Toolkit-free: the application that
// owns it posts the work to its loop and shows the fault box.
class Dispatcher {
public:
    using Handler = std::function<void(TObject* sender)>;
    using Work = std::function<void()>;
    // Runs the work from the loop, once the call has returned, in the order of the calls.
    using Post = std::function<void(Work work)>;
    // Shows the fault's box and calls `closed` once the box has gone (within the call where the
    // box's loop blocks).
    using ReportFault = std::function<void(const std::exception& fault, Work closed)>;

    Dispatcher(Post post, ReportFault reportFault);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Runs a handler for its sender; a fault it raises is reported, and the loop goes on. While a
    // fault box is open no handler runs: it waits for the box to close.
    void Dispatch(TObject& sender, const Handler& handler);

    // Work that follows an event for an object: it runs from the loop, in order, before any later
    // input reaches a control, and never while a fault box is open; it goes with its object.
    void Defer(const TObject& owner, Work work);
    void ForgetDeferred(const TObject& owner);
    // Whether deferred work waits to run (for tests that run the loop until nothing is pending).
    bool HasDeferred() const { return !deferred_.empty(); }

    // The backend asks before a key, a mouse button or an input method's text reaches a control
    // of a form. The deferred work runs first; the input is dropped (false) while a box is open
    // or when that work opened one: it was meant for a window the box has since covered.
    bool InputMayPass();

private:
    void Report(const std::exception& fault);
    void RunDeferred();

    Post post_;
    ReportFault reportFault_;
    struct Deferred {
        const TObject* owner;
        Work work;
    };
    std::deque<Deferred> deferred_;
    bool deferredPosted_ = false;
    bool runningDeferred_ = false;
    bool boxOpen_ = false;
    unsigned boxesShown_ = 0;
};
