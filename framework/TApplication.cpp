// The application's life on every backend: the toolkit's start, the loop, and the fault box
// behind the dispatch of handlers.
#include "TApplication.h"

#include "Backend.h"
#include "FaultReport.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : dispatcher_([this](std::function<void()> work) { backend::Post(*native_, std::move(work)); },
        [this](const std::exception& fault, std::function<void()> closed) { ShowFaultBox(fault, std::move(closed)); })
    , events_(dispatcher_, [this](std::function<void()> work) { backend::Post(*native_, std::move(work)); })
    , native_(backend::CreateApplication(argc, argv))
    , Title(ApplicationTitleFromPath(backend::ExecutablePath(*native_)))
{
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    Application = nullptr;
}

void TApplication::SetDesktopFileName(std::string_view id) { backend::SetDesktopFileName(*native_, id); }

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->Show();
    return backend::RunLoop(*native_);
}

void TApplication::ShowFaultBox(const std::exception& fault, std::function<void()> closed)
{
    // Without a window manager nobody gives the focus back once the box has closed.
    TControl* focused = events_.Focused();
    NativeForm* owner
        = focused != nullptr ? &focused->Form().Native() : (forms_.empty() ? nullptr : &forms_.front()->Native());
    backend::ShowFaultBox(*native_, owner, Title, FaultBoxText(fault.what()), [this, focused, closed] {
        if (focused != nullptr)
            events_.GiveFocus(*native_, *focused);
        closed();
    });
}
