// A button over QPushButton. Its keys go by the shared press rule (BackendEvents::ButtonKey):
// QPushButton presses on Space's release by itself, as the rule does, but with any modifier held
// too, and outside a dialog not on Enter; a click and assistive technology's press action
// press it as Qt's own.
#include "Backend.h"
#include "QtNative.h"
#include "TControl.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(TControl& owner, QWidget* parent)
        : QPushButton(ToQString(owner.Description().text), parent)
        , owner_(owner)
    {
        connect(this, &QAbstractButton::clicked, this, [&owner] { owner.Events().Clicked(owner); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!judged(*event))
            QPushButton::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!judged(*event))
            QPushButton::keyReleaseEvent(event);
    }

private:
    // True where the rule has dealt with the key and QPushButton must not see it.
    bool judged(QKeyEvent& event)
    {
        Key key = Key::Other;
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = Key::Enter;
            break;
        case Qt::Key_Space:
            key = Key::Space;
            break;
        case Qt::Key_Select:  // presses a QPushButton as Space does
            event.ignore();
            return true;
        default:
            return false;
        }
        // Qt sends an auto-repeat as a release and a press; QPushButton ignores both.
        if (event.type() == QEvent::KeyRelease && event.isAutoRepeat())
            return false;
        const KeyStroke stroke = event.type() == QEvent::KeyRelease ? KeyStroke::Up
            : event.isAutoRepeat()                                  ? KeyStroke::Repeat
                                                                    : KeyStroke::Down;
        const bool modifiers = (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
        const ButtonKeyVerdict verdict = owner_.Events().ButtonKey(owner_, {key, stroke, modifiers}, true);
        if (verdict == ButtonKeyVerdict::Native)
            return false;
        event.setAccepted(verdict == ButtonKeyVerdict::Pressed);  // a stopped key goes on to the window
        return true;
    }

    TControl& owner_;
};

class NativeButton : public NativeControl {
public:
    NativeButton(TControl& control, QPushButton* button)
        : NativeControl(control, button)
        , button_(button)
    {
    }
    QString text() const override { return button_->text(); }
    void setText(const QString& text) override { button_->setText(text); }

private:
    QPushButton* button_;
};

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateButton(NativeApplication&, TControl& control, NativeForm& form, NativeControl* parent)
{
    return NativePtr<NativeControl>(new NativeButton(control, new ButtonWidget(control, ParentWidget(form, parent))));
}

}  // namespace backend
