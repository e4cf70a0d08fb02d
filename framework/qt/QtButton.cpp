// A button over QPushButton. Outside a dialog Qt presses a button with Space only, and with any
// modifier held; here Enter (either key) and Space press it, without Ctrl, Alt or Shift, and
// nothing else does.
#include "Backend.h"
#include "QtNative.h"
#include "TControl.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

bool plain(const QKeyEvent& event) { return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(TControl& owner, QWidget* parent)
        : QPushButton(parent)
    {
        connect(this, &QAbstractButton::clicked, this, [&owner] { owner.Fire(TControl::Event::Click); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (plain(*event))
                click();
            else
                event->ignore();
            return;
        case Qt::Key_Space:
            if (plain(*event))
                QPushButton::keyPressEvent(event);  // pressed now, clicked on release
            else
                event->ignore();
            return;
        case Qt::Key_Select:
            event->ignore();
            return;
        default:
            QPushButton::keyPressEvent(event);
        }
    }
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
