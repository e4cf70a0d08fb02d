// TEdit over LineEditor (QLineEdit lays out its whole text on every change, and cuts it at
// 32,767 characters). Here: OnChange, OnExit (Qt has no such event, and its focus-out also comes
// when the window deactivates), and the selection of a field entered from the keyboard, which
// must follow the left field's OnExit.
#include "FocusRules.h"
#include "LineEditor.h"
#include "QtNative.h"
#include "TEdit.h"

#include <QFocusEvent>
#include <QMetaObject>

namespace {

FocusCause causeOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return FocusCause::Keyboard;
    case Qt::MouseFocusReason:
        return FocusCause::Mouse;
    case Qt::ActiveWindowFocusReason:
        return FocusCause::Activation;
    case Qt::PopupFocusReason:
        return FocusCause::Popup;
    default:
        return FocusCause::Other;
    }
}

class EditWidget : public LineEditor {
public:
    EditWidget(TEdit& owner, QWidget* parent)
        : LineEditor(parent)
        , owner_(owner)
    {
        onTextChanged = [this] { owner_.Fire(TControl::Event::Change); };
    }

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        LineEditor::focusOutEvent(event);
        // By now the application's focus widget is the one that takes the focus.
        const QWidget* next = QApplication::focusWidget();
        const bool sameWindow = next != nullptr && next != this && next->window() == window();
        // The handler runs once the focus change is complete: it may open a modal box.
        if (CountsAsExit(sameWindow, causeOf(event->reason())))
            QMetaObject::invokeMethod(
                this, [this] { owner_.Fire(TControl::Event::Exit); }, Qt::QueuedConnection);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        LineEditor::focusInEvent(event);
        // Queued behind the left field's OnExit, which may rewrite this field's text.
        if (SelectsAllOnEntry(causeOf(event->reason())))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (hasFocus())
                        selectAll();
                },
                Qt::QueuedConnection);
    }

private:
    TEdit& owner_;
};

}  // namespace

TEdit::TEdit(TControl* parent, TForm& form, const ControlDescription& description)
    : TControl(description, std::make_unique<NativeControl>(new EditWidget(*this, ParentWidget(parent, form))))
{
    auto* edit = static_cast<LineEditor*>(Native().widget());
    ApplyDesign(*edit, description);
    edit->setText(ToQString(description.text));
}

std::string TEdit::Text() const { return FromQString(static_cast<LineEditor*>(Native().widget())->text()); }

void TEdit::SetText(std::string_view text) { static_cast<LineEditor*>(Native().widget())->setText(ToQString(text)); }
