#pragma once

#include "BackendEvents.h"
#include "Dispatcher.h"
#include "FormDescription.h"
#include "Native.h"
#include "TControl.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

// A window made from its form's table, within the application that owns it. A derived form
// passes its owner and its table to the constructor and calls the generated setupUi, which points
// its fields at the controls and binds each event its .ui file names to the form's member of that
// name.
class TForm : public TObject {
public:
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    template <class Form>
    static std::unique_ptr<Form> Create(const FormOwner& owner)
    {
        return std::make_unique<Form>(owner);
    }

    const FormDescription& Description() const { return *description_; }
    // Shows the window; the first time, the first control in tab order gets the focus.
    void Show();

    // The control made from row `index` of the form's table.
    template <class Control>
    Control& ControlAt(std::size_t index) const
    {
        return dynamic_cast<Control&>(*controls_.at(index));
    }
    std::size_t ControlCount() const { return controls_.size(); }
    // The controls that take the focus, in tab order.
    std::span<TControl* const> TabOrder() const { return tabOrder_; }

    NativeForm& Native() const { return *native_; }
    const FormOwner& Owner() const { return owner_; }
    // Where the backend reports what happens to the form and its controls.
    BackendEvents& Events() const { return owner_.events; }

protected:
    // Creates the window and its controls from the form's table.
    TForm(const FormOwner& owner, const FormDescription& description);

private:
    std::unique_ptr<TControl> MakeControl(const ControlDescription& description);

    FormOwner owner_;
    const FormDescription* description_ = nullptr;
    NativePtr<NativeForm> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl*> tabOrder_;
    bool shown_ = false;
};
