#pragma once

#include "Native.h"
#include "TForm.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The application: initialises the toolkit, creates the forms, runs the message loop, and is
// the one place where a fault raised by an event handler is caught and reported.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form from its table; the first one created is the main window.
    template <class Form>
    void CreateForm(Form*& form)
    {
        auto owned = TForm::Create<Form>();
        form = owned.get();
        forms_.push_back(std::move(owned));
    }

    // The id of the program's desktop entry (its .desktop file's name without the extension),
    // by which the desktop shows the program's name and icon. Set before the forms are made.
    void SetDesktopFileName(std::string_view id);

    // Shows the main window and runs the message loop until it closes.
    int Run();

    // Runs an event handler; a fault it raises is reported, and the loop goes on. Nothing
    // unwinds into the toolkit. While a fault box is open no handler runs: it waits for the
    // box to close.
    void Dispatch(const TControl& control, const TControl::Handler& handler);

    // The modal error box for a fault: the title as caption, the message by the full-stop rule,
    // the stop icon and one OK button; once it has closed, the focus is back where it was.
    void ShowException(const std::exception& fault);

    // Work that follows an event (the left field's OnExit, the entered field's select-all) for
    // a control: it runs from the loop, in order, before any later input reaches a control, and
    // never while a fault box is open; it goes with its control.
    void Defer(const TControl& control, std::function<void()> work);
    void ForgetDeferred(const TControl& control);

    // The backend asks before a key, a mouse button or an input method's text reaches a control
    // of a form. The deferred work runs first; the input is dropped (false) while a box is open
    // or when that work opened one: it was meant for a window the box has since covered.
    bool InputMayPass();

    NativeApplication& Native() const { return *native_; }

private:
    void RunDeferred();

    NativePtr<NativeApplication> native_;

public:
    // From the executable's path: the file name cut at its first "." and in lower case after its
    // first character.
    const std::string Title;

private:
    std::vector<std::unique_ptr<TForm>> forms_;
    struct Deferred {
        const TControl* control;
        std::function<void()> work;
    };
    std::deque<Deferred> deferred_;
    bool deferredPosted_ = false;
    bool runningDeferred_ = false;
    bool boxOpen_ = false;
    unsigned boxesShown_ = 0;
};

extern TApplication* Application;

std::string ApplicationTitleFromPath(std::string_view executablePath);

// A message ends with a full stop appended when its last character sorts after ".".
std::string FaultBoxText(std::string_view message);
