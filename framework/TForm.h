#pragma once

#include "BackendEvents.h"
#include "Dispatcher.h"
#include "FormDescription.h"
#include "Native.h"
#include "TControl.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A window made from its form's table, within the application that owns it. A derived form
// passes its owner and its table to the constructor, points its fields at the
// controls (the generated setupUi) and publishes its handlers; Create() then binds every event
// the table names to the published handler of that name.
class TForm : public TObject {
public:
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    template <class Form>
    static std::unique_ptr<Form> Create(const FormOwner& owner)
    {
        // The generated check that the form declares every handler its .ui file names.
        static_assert(Form::template DeclaresHandlers<Form>());
        auto form = std::make_unique<Form>(owner);
        static_cast<TForm&>(*form).BindEvents();
        return form;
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

    template <class Form>
    void Publish(const char* name, void (Form::*handler)(TObject* Sender))
    {
        handlers_[name] = [this, handler](TObject* sender) { (static_cast<Form*>(this)->*handler)(sender); };
    }

private:
    std::unique_ptr<TControl> MakeControl(const ControlDescription& description);
    void BindEvents();

    FormOwner owner_;
    const FormDescription* description_ = nullptr;
    NativePtr<NativeForm> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl*> tabOrder_;
    std::map<std::string, TControl::Handler, std::less<>> handlers_;
    bool shown_ = false;
};
