#pragma once

#include "BackendEvents.h"
#include "Dispatcher.h"
#include "Native.h"
#include "TForm.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The application: initialises the toolkit, creates the forms, runs the message loop, and owns
// the dispatcher through which its forms run their handlers, with the fault box that reports a
// handler's fault, and what its backend reports to.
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
        auto owned = TForm::Create<Form>(Owner());
        form = owned.get();
        forms_.push_back(std::move(owned));
    }

    // The id of the program's desktop entry (its .desktop file's name without the extension),
    // by which the desktop shows the program's name and icon. Set before the forms are made.
    void SetDesktopFileName(std::string_view id);

    // Shows the main window and runs the message loop until it closes.
    int Run();

    NativeApplication& Native() const { return *native_; }
    // What its forms are made in (TForm::Create).
    FormOwner Owner() { return {*native_, events_}; }

private:
    // The modal error box for a fault: the title as caption, the message by the full-stop rule,
    // the stop icon and one OK button; once it has closed, the focus is back where it was.
    void ShowFaultBox(const std::exception& fault, std::function<void()> closed);

    Dispatcher dispatcher_;
    BackendEvents events_;
    NativePtr<NativeApplication> native_;

public:
    // From the executable's path (ApplicationTitleFromPath).
    const std::string Title;

private:
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The program's application, for the program's own code and its tests; the framework passes the
// application to what needs it and never reads this.
extern TApplication* Application;
