/*
 * Turns a form's table into live controls and ties their events to the published handlers.
 * Controls are made and kept in table order, so a row's index also finds its control. Binding
 * comes last, from Loaded(), once the derived form's constructor has published its handlers.
 */
#include "TForm.h"

#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TStaticText.h"

#include <stdexcept>

void TForm::BuildControls()
{
    for (const ControlDescription& control : description_->controls)
        controls_.push_back(MakeControl(control));
    ControlsCreated();
}

std::unique_ptr<TControl> TForm::MakeControl(const ControlDescription& d)
{
    // A parent's row must come before its children's: at() throws std::out_of_range for a row not
    // made yet.
    TControl* parent = d.parent < 0 ? nullptr : controls_.at(static_cast<std::size_t>(d.parent)).get();
    switch (d.kind) {
    case ControlClass::StaticText:
        return std::make_unique<TStaticText>(parent, *this, d);
    case ControlClass::Edit:
        return std::make_unique<TEdit>(parent, *this, d);
    case ControlClass::Button:
        return std::make_unique<TButton>(parent, *this, d);
    case ControlClass::Panel:
        return std::make_unique<TPanel>(parent, *this, d);
    case ControlClass::Label:
        return std::make_unique<TLabel>(parent, *this, d);
    }
    throw std::invalid_argument("unknown control class");
}

void TForm::DestroyControls()
{
    // Newest first: a child's row is always later than its parent's.
    while (!controls_.empty())
        controls_.pop_back();
}

void TForm::Loaded() { BindEvents(); }

// A table that names an event the control lacks, or a handler the form does not publish, is a
// fault of the program itself: it stops at start rather than run half-bound.
void TForm::BindEvents()
{
    for (const auto& control : controls_) {
        for (const EventBinding& binding : control->Description().events) {
            const auto handler = handlers_.find(binding.handler);
            if (handler == handlers_.end())
                throw std::logic_error(std::string(control->Name()) + "." + std::string(binding.event)
                    + " names no published handler " + std::string(binding.handler));
            // The handler is copied, so several controls may share one.
            if (!control->BindEvent(binding.event, handler->second))
                throw std::logic_error(std::string(control->Name()) + " has no event " + std::string(binding.event));
        }
    }
}
