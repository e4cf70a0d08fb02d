// What every form shares on every backend: its window and controls made from the table, the tab
// order and the focus at start.
#include "TForm.h"

#include "Backend.h"
#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TStaticText.h"

#include <algorithm>
#include <stdexcept>

TForm::TForm(const FormOwner& owner, const FormDescription& description)
    : owner_(owner)
    , description_(&description)
    , native_(backend::CreateForm(owner.native, *this))
{
    for (const ControlDescription& control : description.controls)
        controls_.push_back(MakeControl(control));
    for (const auto& control : controls_)
        if (control->Description().tabOrder >= 0)
            tabOrder_.push_back(control.get());
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
        [](const TControl* a, const TControl* b) { return a->Description().tabOrder < b->Description().tabOrder; });
    backend::SetTabOrder(*native_, tabOrder_);
}

// Children before their parents, whose windows take their children's with them; then the window.
TForm::~TForm()
{
    while (!controls_.empty())
        controls_.pop_back();
    native_.reset();
}

namespace {

using NativeCreator = NativePtr<NativeControl> (*)(NativeApplication&, TControl&, NativeForm&, NativeControl* parent);

template <class Control>
std::unique_ptr<TControl> make(TForm& form, const ControlDescription& d, TControl* parent, NativeCreator create)
{
    auto control = std::make_unique<Control>(form, d);
    control->Attach(
        create(form.Owner().native, *control, form.Native(), parent != nullptr ? &parent->Native() : nullptr));
    return control;
}

}  // namespace

// Each class of the list with the backend's creator of its name.
std::unique_ptr<TControl> TForm::MakeControl(const ControlDescription& d)
{
    TControl* parent = d.parent < 0 ? nullptr : controls_.at(static_cast<std::size_t>(d.parent)).get();
    switch (d.kind) {
#define CONTROL_CLASS(cls, kind, focusable)                                                                            \
    case ControlClass::kind:                                                                                           \
        return make<cls>(*this, d, parent, backend::Create##kind);
#define CONTROL_EVENT(kind, name, event)
#include "ControlClasses.def"
#undef CONTROL_CLASS
#undef CONTROL_EVENT
    }
    throw std::invalid_argument("unknown control class");
}

void TForm::Show()
{
    backend::ShowForm(*native_);
    if (shown_ || tabOrder_.empty())
        return;
    shown_ = true;
    owner_.events.ShownFirst(owner_.native, *tabOrder_.front());
}
