#pragma once

#include "TForm.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NativeApplication;  // the backend's toolkit state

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
    // unwinds into the toolkit.
    void Dispatch(const TControl::Handler& handler, TObject* sender);

    // The modal error box for a fault: the title as caption, the message by the full-stop rule,
    // the stop icon and one OK button; afterwards the focus is back where it was.
    void ShowException(const std::exception& fault);

    NativeApplication& Native() const { return *native_; }

private:
    std::unique_ptr<NativeApplication> native_;

public:
    // From the executable's path: the file name cut at its first "." and in lower case after its
    // first character.
    const std::string Title;

private:
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

std::string ApplicationTitleFromPath(std::string_view executablePath);

// A message ends with a full stop appended when its last character sorts after ".".
std::string FaultBoxText(std::string_view message);
