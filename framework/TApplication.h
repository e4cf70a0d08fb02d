#pragma once

#include "TForm.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The application: initialises the toolkit, creates the forms, runs the message loop, and is
// the one place where a fault raised by an event handler is caught and reported.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();

    // Creates a form from its description; the first one created is the main window.
    template <class Form>
    void CreateForm(Form*& form)
    {
        auto owned = TForm::Create<Form>();
        form = owned.get();
        forms_.push_back(std::move(owned));
    }

    // Shows the main window and runs the message loop until it closes.
    int Run();

    // Runs an event handler; a fault it raises is reported, and the loop goes on.
    void Dispatch(const std::function<void(QObject*)>& handler, QObject* sender);

    // The modal error box for a fault: title as caption, the message with a full stop.
    void ShowException(const std::exception& fault);

private:
    QApplication app_;

public:
    // Taken from the executable's path: the file name cut at its first "." and lower case after
    // its first character.
    const QString Title;

private:
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

QString ApplicationTitleFromPath(const QString& executablePath);

// A message ends with a full stop unless its last character sorts at or before "." already.
QString FaultBoxText(const QString& message);
