// An edit over QLineEdit, with every editing behaviour Qt's own. Added here: no length limit;
// the line-break rule on each path a text comes in by (the clipboard's keys, the context menu,
// the middle button, a drop, an input method, assistive technology); its changes reported; an
// undo history kept within bounds; and its accessible text (QtAccessibleEdit.cpp).
#include "QtEdit.h"
#include "Backend.h"
#include "LineBreak.h"
#include "QtNative.h"
#include "TControl.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// An edit that removes or inserts more than this many characters (QLineEdit keeps one undo entry
// per inserted or removed character) drops the history instead, and so does one that
// brings the history past kHistoryLimit: a pasted megabyte is not undone, and memory stays bounded.
constexpr qsizetype kLargeEdit = 1 << 16;
constexpr qsizetype kHistoryLimit = 1 << 18;

QString firstLine(const QString& text)
{
    const std::u16string_view line = FirstLine(Utf16Of(text));
    return line.size() == static_cast<std::size_t>(text.size()) ? text : text.left(static_cast<qsizetype>(line.size()));
}

bool hasLineBreak(const QString& text) { return std::ranges::any_of(Utf16Of(text), IsLineBreak); }

class EditWidget : public EditField {
public:
    EditWidget(TControl& owner, QWidget* parent)
        : EditField(parent)
    {
        setMaxLength(std::numeric_limits<int>::max());
        // The first text, before the changes are reported.
        setProgramText(ToQString(owner.Description().text));
        shown_ = text();
        connect(this, &QLineEdit::textChanged, this, [this, &owner](const QString& text) {
            countHistory(text);
            owner.Events().Changed(owner);
        });
    }

    // The program's text, shown from its start, as the system's own edit control shows it.
    void setProgramText(const QString& text)
    {
        setText(text);
        setCursorPosition(0);
        history_ = 0;
    }

    // Replaces the characters from start to end by the text up to its first line break, as one
    // step of the undo history (or none, for a large edit).
    void replaceRange(qsizetype start, qsizetype end, const QString& inserted) override
    {
        const QString kept = firstLine(inserted);
        const QString current = text();
        start = std::clamp<qsizetype>(start, 0, current.size());
        end = std::clamp<qsizetype>(end, start, current.size());
        if (end - start > kLargeEdit || kept.size() > kLargeEdit) {
            setText(current.left(start) + kept + current.mid(end));
            setCursorPosition(static_cast<int>(start + kept.size()));
            history_ = 0;
            freedLarge_ = true;
            return;
        }
        separateUndo();
        setSelection(static_cast<int>(start), static_cast<int>(end - start));
        insert(kept);
        separateUndo();
    }
    void replaceSelection(const QString& inserted)
    {
        const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
        replaceRange(start, start + selectedText().size(), inserted);
    }
    void pasteFirstLine(QClipboard::Mode mode)
    {
        if (!isReadOnly())
            replaceSelection(QGuiApplication::clipboard()->text(mode));
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QLineEdit::event(event);
        if (history_ > kHistoryLimit)
            dropHistory();
        if (freedLarge_) {
            freedLarge_ = false;
            releaseFreedMemory();
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            pasteFirstLine(QClipboard::Clipboard);
            event->accept();
            return;
        }
        // A key that removes a large selection does it without the per-character history.
        if (selectedText().size() > kLargeEdit && removesSelection(*event)) {
            if (event->matches(QKeySequence::Cut))
                QGuiApplication::clipboard()->setText(selectedText());
            replaceSelection(types(*event) ? event->text() : QString());
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
            deselect();
            pasteFirstLine(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        // Qt marks its paste entry by the shortcut it shows after a tab.
        const QString pasteKey = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(pasteKey)) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this, [this] { pasteFirstLine(QClipboard::Clipboard); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        if (data == nullptr || !data->hasText() || !hasLineBreak(data->text())) {
            QLineEdit::dropEvent(event);
            return;
        }
        QMimeData line;
        line.setText(firstLine(data->text()));
        QDropEvent cut(event->position(), event->possibleActions(), &line, event->buttons(), event->modifiers());
        cut.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&cut);
        event->setDropAction(cut.dropAction());
        event->setAccepted(cut.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (!hasLineBreak(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(firstLine(event->commitString()), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
    }

private:
    // A key that types its text: a printable one, not a Cut, and not with Ctrl (or Ctrl+Shift),
    // whose text a synthetic event may still carry (Ctrl+C as "c").
    static bool types(const QKeyEvent& event)
    {
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        return !event.matches(QKeySequence::Cut) && !event.text().isEmpty() && event.text().at(0).isPrint()
            && modifiers != Qt::ControlModifier && modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
    }
    static bool removesSelection(const QKeyEvent& event)
    {
        return event.matches(QKeySequence::Cut) || event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace
            || types(event);
    }

    // The characters a change touched (the texts before and after it differ between their
    // common start and end), as many as it added to the undo history.
    void countHistory(const QString& now)
    {
        const qsizetype shorter = std::min(shown_.size(), now.size());
        qsizetype head = 0;
        while (head < shorter && shown_[head] == now[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && shown_[shown_.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        history_ += (shown_.size() - head - tail) + (now.size() - head - tail);
        shown_ = now;
    }

    // QLineEdit forgets its history when its text is set; the caret and selection stay.
    void dropHistory()
    {
        const Caret saved = caret();
        history_ = 0;
        const QSignalBlocker quiet(this);  // the same text: no change to report
        setText(text());
        freedLarge_ = true;
        restore(saved);
    }

    // The megabytes a large edit freed go back to the system: glibc keeps large freed blocks in
    // its heap once it has seen them come and go.
    static void releaseFreedMemory()
    {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    // Moving the caret ends QLineEdit's current undo step, so that a paste is a step of its own.
    void separateUndo()
    {
        if (text().isEmpty())
            return;
        const Caret saved = caret();
        setCursorPosition(saved.cursor > 0 ? saved.cursor - 1 : saved.cursor + 1);
        restore(saved);
    }

    // The caret and the selection, with the end the caret is at.
    struct Caret {
        int cursor;
        int start;
        int length;
    };
    Caret caret() const { return {cursorPosition(), selectionStart(), static_cast<int>(selectedText().size())}; }
    void restore(const Caret& c)
    {
        if (c.start >= 0 && c.length > 0)
            setSelection(
                c.cursor == c.start ? c.start + c.length : c.start, c.cursor == c.start ? -c.length : c.length);
        else
            setCursorPosition(c.cursor);
    }

    QString shown_;  // the text as the last change left it
    qsizetype history_ = 0;
    bool freedLarge_ = false;  // a large edit's memory to give back once the event is done
};

class NativeEdit : public NativeControl {
public:
    NativeEdit(TControl& control, EditWidget* edit)
        : NativeControl(control, edit)
        , edit_(edit)
    {
    }
    QString text() const override { return edit_->text(); }
    void setText(const QString& text) override { edit_->setProgramText(text); }
    void selectAll() override { edit_->selectAll(); }

private:
    EditWidget* edit_;
};

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateEdit(NativeApplication&, TControl& control, NativeForm& form, NativeControl* parent)
{
    InstallAccessibleEdit();
    return NativePtr<NativeControl>(new NativeEdit(control, new EditWidget(control, ParentWidget(form, parent))));
}

}  // namespace backend
