// TButton over QPushButton. Outside a dialog Qt presses a button with Space only, and with any
// modifier held; here Enter (either key) and Space press it, without Ctrl, Alt or Shift, and
// nothing else does.
#include "QtNative.h"
#include "TButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

bool plain(const QKeyEvent& event) { return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(TButton& owner, QWidget* parent)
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

}  // namespace

TButton::TButton(TControl* parent, TForm& form, const ControlDescription& description)
    : TControl(description, std::make_unique<NativeControl>(new ButtonWidget(*this, ParentWidget(parent, form))))
{
    auto* button = static_cast<QPushButton*>(Native().widget());
    ApplyDesign(*button, description);
    button->setText(ToQString(description.text));
}

std::string TButton::Caption() const { return FromQString(static_cast<QPushButton*>(Native().widget())->text()); }
