// The application's life on every backend: the toolkit's start, the loop, the dispatch of
// handlers with the fault box, and the order of the work that follows an event.
#include "TApplication.h"

#include "Backend.h"
#include "WindowText.h"

#include <stdexcept>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : native_(backend::CreateApplication(argc, argv))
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

void TApplication::Dispatch(const TControl& control, const TControl::Handler& handler)
{
    if (boxOpen_) {
        Defer(control, [this, &control, handler] { Dispatch(control, handler); });
        return;
    }
    TObject* sender = const_cast<TControl*>(&control);
    try {
        handler(sender);
    } catch (const std::exception& fault) {
        ShowException(fault);
    } catch (...) {
        ShowException(std::runtime_error("Exception"));
    }
}

void TApplication::ShowException(const std::exception& fault)
{
    // Without a window manager nobody gives the focus back once the box has closed.
    TControl* focused = backend::FocusedControl(*native_);
    NativeForm* owner
        = focused != nullptr ? &focused->Form().Native() : (forms_.empty() ? nullptr : &forms_.front()->Native());
    boxOpen_ = true;
    ++boxesShown_;
    backend::ShowFaultBox(*native_, owner, Title, FaultBoxText(fault.what()), [this, focused] {
        boxOpen_ = false;
        if (focused != nullptr)
            backend::GiveFocus(*focused);
        RunDeferred();
    });
}

void TApplication::Defer(const TControl& control, std::function<void()> work)
{
    deferred_.push_back({&control, std::move(work)});
    if (!deferredPosted_) {
        deferredPosted_ = true;
        backend::Post(*native_, [this] {
            deferredPosted_ = false;
            RunDeferred();
        });
    }
}

void TApplication::RunDeferred()
{
    // A box that blocks closes within the work that opened it, and calls this again: the outer
    // run goes on with what is left.
    if (runningDeferred_)
        return;
    runningDeferred_ = true;
    while (!boxOpen_ && !deferred_.empty()) {
        const std::function<void()> work = std::move(deferred_.front().work);
        deferred_.pop_front();
        work();
    }
    runningDeferred_ = false;
}

void TApplication::ForgetDeferred(const TControl& control)
{
    std::erase_if(deferred_, [&control](const Deferred& d) { return d.control == &control; });
}

bool TApplication::InputMayPass()
{
    if (boxOpen_)
        return false;
    const unsigned shown = boxesShown_;
    RunDeferred();
    return !boxOpen_ && boxesShown_ == shown;
}

std::string ApplicationTitleFromPath(std::string_view executablePath)
{
    const std::size_t slash = executablePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = window_text::ToLower(title[i]);
    return title;
}

std::string FaultBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
