#pragma once

#include "FormDescription.h"
#include "TControl.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NativeForm;  // the backend's window behind a form

// A window made from its form's table. A derived form passes its table to the constructor,
// points its fields at the controls (the generated setupUi) and publishes its handlers; Create()
// then binds every event the table names to the published handler of that name.
class TForm : public TObject {
public:
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    template <class Form>
    static std::unique_ptr<Form> Create()
    {
        auto form = std::make_unique<Form>();
        static_cast<TForm&>(*form).Loaded();
        return form;
    }

    std::string Caption() const;
    const FormDescription& Description() const { return *description_; }
    void Show();

    // The control made from row `index` of the form's table.
    template <class Control>
    Control& ControlAt(std::size_t index) const
    {
        return dynamic_cast<Control&>(*controls_.at(index));
    }
    std::size_t ControlCount() const { return controls_.size(); }

    NativeForm& Native() const { return *native_; }

protected:
    // Creates the window and its controls from the form's table.
    explicit TForm(const FormDescription& description);

    template <class Form>
    void Publish(const char* name, void (Form::*handler)(TObject* Sender))
    {
        handlers_[name] = [this, handler](TObject* sender) { (static_cast<Form*>(this)->*handler)(sender); };
    }

private:
    // Makes the controls once the window exists (the backend's constructor calls it).
    void BuildControls();
    std::unique_ptr<TControl> MakeControl(const ControlDescription& description);
    // Backend: what follows once every control exists (the tab order).
    void ControlsCreated();
    // Children before their parents, whose windows take their children's with them; the
    // backend's destructor calls it before the window goes.
    void DestroyControls();
    void Loaded();
    void BindEvents();

    const FormDescription* description_ = nullptr;
    std::unique_ptr<NativeForm> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::map<std::string, TControl::Handler, std::less<>> handlers_;
};
