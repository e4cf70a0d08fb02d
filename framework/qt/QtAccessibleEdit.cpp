// The accessible text of an edit field: what assistive technology reads and edits of it, over
// the field's own text, selection and caret; every edit it makes goes through the field's
// line-break rule and undo history (EditField::replaceRange).
#include "QtEdit.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdlib>

namespace {

// What assistive technology reads and edits of a field. The word and sentence lookups of Qt's own
// accessible QLineEdit never return for some offsets in Qt 6.4.2 (Debian 12's); these return for
// every offset and boundary. The GUI test everyTextLookupReturns (tests/gui/edit_field_tests.cpp)
// run on a plain QLineEdit, which keeps Qt's own, shows when a newer Qt's return and this can go.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(EditField* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            edit()->replaceRange(0, edit()->text().size(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        const bool any = index == 0 && edit()->hasSelectedText();
        *start = any ? edit()->selectionStart() : 0;
        *end = any ? edit()->selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { edit()->setSelection(start, end - start); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // From the caret's place, measuring only what lies between: the field may hold a megabyte.
        constexpr int kMeasured = 4096;
        const QString text = edit()->text();
        const int cursor = edit()->cursorPosition();
        if (offset < 0 || offset >= text.size() || std::abs(offset - cursor) > kMeasured)
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect caret = edit()->caretRect();
        const int from = std::min(offset, cursor);
        const int between = metrics.horizontalAdvance(text.mid(from, std::abs(offset - cursor)));
        const int x = caret.center().x() + (offset < cursor ? -between : between);
        QRect r(x, caret.top(), metrics.horizontalAdvance(text.at(offset)), caret.height());
        r.moveTopLeft(edit()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return unitAt(offset, boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        int s = 0, e = 0;
        unitAt(offset, boundary, &s, &e);
        if (s == 0) {
            *start = *end = 0;
            return {};
        }
        return unitAt(s - 1, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        int s = 0, e = 0;
        unitAt(offset, boundary, &s, &e);
        const int length = characterCount();
        if (e >= length || e == s) {
            *start = *end = length;
            return {};
        }
        return unitAt(e, boundary, start, end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { edit()->replaceRange(start, end, {}); }
    void insertText(int offset, const QString& text) override { edit()->replaceRange(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { edit()->replaceRange(start, end, text); }

private:
    EditField* edit() const { return static_cast<EditField*>(widget()); }

    // The unit of text around an offset: a character (a grapheme: a letter with its accents, a
    // surrogate pair), a word (a run of letters and digits, of blanks, or of other marks), or
    // the whole line for the larger units. Each step moves forward, so every lookup ends.
    QString unitAt(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const
    {
        const QString text = edit()->text();
        const int length = static_cast<int>(text.size());
        if (offset < 0 || offset >= length) {
            *start = *end = std::clamp(offset, 0, length);
            return {};
        }
        int s = offset, e = offset + 1;
        if (boundary == QAccessible::CharBoundary) {
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            graphemes.setPosition(offset);
            if (!graphemes.isAtBoundary())
                s = static_cast<int>(graphemes.toPreviousBoundary());
            graphemes.setPosition(offset);
            const qsizetype next = graphemes.toNextBoundary();
            e = next > offset ? static_cast<int>(next) : offset + 1;
            s = std::clamp(s, 0, offset);
        } else if (boundary == QAccessible::WordBoundary) {
            const int kind = kindOf(text.at(offset));
            while (s > 0 && kindOf(text.at(s - 1)) == kind)
                --s;
            while (e < length && kindOf(text.at(e)) == kind)
                ++e;
        } else {
            s = 0;
            e = length;
        }
        *start = s;
        *end = e;
        return text.mid(s, e - s);
    }
    static int kindOf(QChar c) { return c.isSpace() ? 0 : (c.isLetterOrNumber() || c.isMark()) ? 1 : 2; }
};

QAccessibleInterface* accessibleEdit(const QString&, QObject* object)
{
    if (auto* edit = object->isWidgetType() ? dynamic_cast<EditField*>(static_cast<QWidget*>(object)) : nullptr)
        return new AccessibleEdit(edit);
    return nullptr;
}

}  // namespace

void InstallAccessibleEdit()
{
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleEdit), true);
    (void)factoryInstalled;
}
