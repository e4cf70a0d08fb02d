#pragma once

#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

// A window made from its form description. The description gives the outer rectangle (frame
// and caption bar included), the controls, their fonts (the family from the form's font, the
// pixel height as a negative "FontHeight", "FontStyle" bold), colours ("Color") and the events
// bound to handlers by name. A derived form publishes its handlers; Create() then binds every
// event the description names.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    // A form made from its description: constructed (which builds the controls), then loaded.
    template <class Form>
    static std::unique_ptr<Form> Create()
    {
        auto form = std::make_unique<Form>();
        static_cast<TForm&>(*form).Loaded();
        return form;
    }

protected:
    template <class Form>
    void Publish(const char* name, void (Form::*handler)(QObject* sender))
    {
        handlers_[name] = [this, handler](QObject* sender) { (static_cast<Form*>(this)->*handler)(sender); };
    }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Loaded();
    void bindEvents();
    void applyDesign();
    void focusFirstControl();

    std::map<std::string, std::function<void(QObject*)>, std::less<>> handlers_;
    QSize outerSize_;
    bool shown_ = false;
    bool outerSizeApplied_ = false;
};
