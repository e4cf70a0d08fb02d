// TEdit over QLineEdit. Qt differs from the original edit control in four ways that are mended
// here: its 32,767-character limit, line breaks kept from an inserted text, OnExit (Qt has no
// such event, and its focus-out also comes when the window deactivates), and the selection of
// a field entered from the keyboard, which must follow the left field's OnExit.
#include "FocusRules.h"
#include "QtNative.h"
#include "TEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QValidator>

#include <limits>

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

// A single-line field keeps an inserted text up to its first line break (LF, CR or CR LF), by
// whatever way it came in: typing, pasting, the X selection or a drop. Every insertion leaves
// the cursor at the end of the inserted text, so the cut runs from the break to the cursor.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        qsizetype cut = -1;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i] == u'\n' || input[i] == u'\r') {
                cut = i;
                break;
            }
        }
        if (cut >= 0) {
            const qsizetype end = cut < pos ? pos : input.size();
            input.remove(cut, end - cut);
            pos = static_cast<int>(cut < pos ? cut : pos);
        }
        return Acceptable;
    }
};

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit& owner, QWidget* parent)
        : QLineEdit(parent)
        , owner_(owner)
    {
        setMaxLength(std::numeric_limits<int>::max());
        setValidator(new SingleLine(this));
        connect(this, &QLineEdit::textChanged, this, [this] { owner_.Fire(TControl::Event::Change); });
    }

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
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
        QLineEdit::focusInEvent(event);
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
    auto* edit = static_cast<QLineEdit*>(Native().widget());
    ApplyDesign(*edit, description);
    edit->setText(ToQString(description.text));
}

std::string TEdit::Text() const { return FromQString(static_cast<QLineEdit*>(Native().widget())->text()); }

void TEdit::SetText(std::string_view text) { static_cast<QLineEdit*>(Native().widget())->setText(ToQString(text)); }
