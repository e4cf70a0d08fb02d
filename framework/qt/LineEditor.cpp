/*
 * Implements a single-line text field drawn and edited by the widget itself. Keys, mouse, drops,
 * input methods and assistive technology end in replace() or moveCursor(); replace() hands a real
 * edit to apply(), which changes the text, records the change for undo and reports it through
 * changed(). The state is the text, the caret, the anchor at the selection's other end, and the
 * index of the first character in view. Measuring and layout cover about one field width of
 * characters, so a long text costs little more than a short one. Painting and hit testing share
 * the same text area and layout.
 */
#include "LineEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int kHorizontalMargin = 2;  // between the frame and the text, as QLineEdit keeps them
constexpr int kVerticalMargin = 1;

// A single-line field keeps an inserted text up to its first line break (LF, CR or CR LF).
QString firstLine(const QString& text)
{
    // With both breaks present the earlier one cuts: "ab\r\ncd" has CR at 2 and LF at 3 and gives
    // "ab". With neither, both are -1 and the text is returned whole.
    const qsizetype lf = text.indexOf(u'\n'), cr = text.indexOf(u'\r');
    const qsizetype cut = lf < 0 ? cr : (cr < 0 ? lf : std::min(lf, cr));
    return cut < 0 ? text : text.left(cut);
}

bool isSpace(QChar c) { return c.isSpace(); }

// The characters in view, laid out: a few dozen, whatever the length of the whole text.
class ShownText {
public:
    ShownText(const QString& slice, const QFont& font)
        : layout_(displayed(slice), font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        // Wide enough that the slice stays on one line; the painter's clip, not the layout, ends
        // it at the field's edge.
        line_.setLineWidth(1e6);
        layout_.endLayout();
    }

    QTextLayout& layout() { return layout_; }
    double xOf(int offset) const { return line_.cursorToX(offset); }
    // Rounds to a boundary between characters, which is what a caret position is.
    int offsetAt(double x) const { return line_.xToCursor(x, QTextLine::CursorBetweenCharacters); }

private:
    // Control characters are drawn as blanks, not as boxes.
    static QString displayed(QString slice)
    {
        // Each character is replaced by exactly one, so offsets in the layout remain offsets in
        // the slice. A tab, for one, is drawn as a blank while the field's text keeps the tab.
        for (QChar& c : slice)
            if (c.unicode() < 0x20)
                c = u' ';
        return slice;
    }

    QTextLayout layout_;
    // A handle into layout_, valid only as long as that lives.
    QTextLine line_;
};

// Presents the editor to assistive technology as an editable text. It holds no state of its own:
// it reads the editor at each call and edits through replace(), so such edits can be undone and
// are reported like typed ones.
class AccessibleLineEditor : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEditor(LineEditor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a void pointer, so the cast must first pick the right base: with several
        // bases, each interface lies at its own address within the object.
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
        // Only the value is the field's content; the name, description and the rest come from the
        // base class.
        return t == QAccessible::Value ? editor()->text() : QAccessibleWidget::text(t);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        // There is at most one selection, number 0; another index, or no selection, reports the
        // empty range 0 to 0.
        const bool any = index == 0 && editor()->hasSelectedText();
        *start = any ? editor()->selectionStart() : 0;
        *end = any ? editor()->selectionEnd() : 0;
    }
    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    // With room for one selection only, adding one replaces what was selected.
    void addSelection(int start, int end) override { editor()->setSelection(start, end); }
    // Putting the caret where it already stands drops the selection without moving anything.
    void removeSelection(int) override { editor()->setCursorPosition(editor()->cursorPosition()); }
    void setSelection(int, int start, int end) override { editor()->setSelection(start, end); }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
    QString text(int start, int end) const override { return editor()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(editor()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // The editor answers in its own coordinates, while this interface speaks in screen
        // coordinates; offsetAtPoint() converts the other way.
        QRect r = editor()->characterRect(offset);
        r.moveTopLeft(editor()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return editor()->positionAt(editor()->mapFromGlobal(point));
    }
    // The view follows the caret, so scrolling to a place means moving the caret there.
    void scrollToSubstring(int start, int) override { editor()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // The editable text interface.
    void deleteText(int start, int end) override { editor()->replace(start, end, {}); }
    void insertText(int offset, const QString& text) override { editor()->replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { editor()->replace(start, end, text); }

private:
    LineEditor* editor() const { return static_cast<LineEditor*>(widget()); }
};

QAccessibleInterface* accessibleEditor(const QString&, QObject* object)
{
    // Qt asks this factory about objects of many kinds. The cast to QWidget is valid only after
    // isWidgetType(), and a null answer leaves the object to other factories.
    if (auto* editor = object->isWidgetType() ? dynamic_cast<LineEditor*>(static_cast<QWidget*>(object)) : nullptr)
        return new AccessibleLineEditor(editor);
    return nullptr;
}

// Takes an rvalue so that callers can pass a temporary event, which lives until the call returns.
void announce(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

LineEditor::LineEditor(QWidget* parent)
    : QWidget(parent)
{
    // A function-local static runs its initialiser once, so the first editor installs the factory
    // for the whole process.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleEditor), true);
    (void)factoryInstalled;
    // Focus comes by Tab as well as by click. Without the next two attributes the widget would get
    // no input method events and no drags.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
}

QSize LineEditor::sizeHint() const
{
    const QFontMetrics fm(font());
    // Room for 17 letters "x" across; a font 15 pixels high gives a height of 15 + 2 + 4 = 21.
    return {fm.horizontalAdvance(u'x') * 17, fm.height() + 2 * kVerticalMargin + 4};
}

void LineEditor::setText(const QString& text)
{
    // Recorded changes hold positions in the old text, so they can't be replayed on the new one.
    // Setting a text is therefore not undoable.
    undo_.clear();
    redo_.clear();
    const bool different = text != text_;
    const QString old = std::exchange(text_, text);
    // Reset before changed() runs, since an index from a longer old text could lie past the end of
    // the new one.
    cursor_ = anchor_ = scroll_ = 0;
    if (different && QAccessible::isActive())
        announce(QAccessibleTextUpdateEvent(this, 0, old, text_));
    // An equal text runs no onTextChanged; only the caret's return to the start is shown and
    // announced.
    if (different)
        changed();
    else
        moveCursor(cursor_, false);
}

QString LineEditor::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

void LineEditor::setSelection(int start, int end)
{
    const int size = static_cast<int>(text_.size());
    // The start becomes the anchor and the end the caret, so later Shift moves extend from the
    // end. moveCursor() clamps the end.
    anchor_ = std::clamp(start, 0, size);
    moveCursor(end, true);
}

// Every edit by the user comes through here. In "abcd", replacing 1 to 3 with "x\ny" removes "bc",
// inserts "x" and leaves "axd" with the caret at 2.
void LineEditor::replace(int start, int end, const QString& inserted)
{
    const int size = static_cast<int>(text_.size());
    // Callers may pass one position too many: Backspace at the start asks for -1 to 0, which
    // becomes the empty range 0 to 0. An end before the start counts as the start.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    Change change{start, text_.mid(start, end - start), firstLine(inserted)};
    // Nothing to remove or insert: the caret moves, but no change is recorded or reported and the
    // redo history stays.
    if (change.removed.isEmpty() && change.inserted.isEmpty()) {
        moveCursor(start, false);
        return;
    }
    // A new edit makes the undone changes unusable, since their positions belong to a text that no
    // longer follows. This can't be done in apply(), which undo and redo also use.
    redo_.clear();
    apply(change, true);
}

// Makes a change and remembers its way back: in the undo history, or (undoing) in the redo one.
void LineEditor::apply(const Change& change, bool toUndo)
{
    // The removed text must be exactly what stands at the position; only its length is used here.
    // replace() reads it from the text, and replay() relies on the histories matching the current
    // text.
    text_.replace(change.position, change.removed.size(), change.inserted);
    cursor_ = anchor_ = change.position + static_cast<int>(change.inserted.size());
    if (QAccessible::isActive()) {
        if (change.removed.isEmpty())
            announce(QAccessibleTextInsertEvent(this, change.position, change.inserted));
        else if (change.inserted.isEmpty())
            announce(QAccessibleTextRemoveEvent(this, change.position, change.removed));
        else
            announce(QAccessibleTextUpdateEvent(this, change.position, change.removed, change.inserted));
    }
    (toUndo ? undo_ : redo_).push_back(change);
    changed();
}

void LineEditor::undo() { replay(undo_, false); }

void LineEditor::redo() { replay(redo_, true); }

// Takes back the newest change of a history, remembering it in the other one.
void LineEditor::replay(std::vector<Change>& history, bool toUndo)
{
    if (history.empty())
        return;
    // Copied before pop_back() destroys the element.
    const Change change = history.back();
    history.pop_back();
    // Swapping the two texts reverses the change. Undoing "ab" typed at 3 removes "ab" at 3 and
    // stores that removal for redo; redoing swaps it again and inserts "ab".
    apply({change.position, change.inserted, change.removed}, toUndo);
}

void LineEditor::cut()
{
    // Copying comes first, while the selection still exists.
    copy();
    insert({});
}

void LineEditor::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // With an empty clipboard and no selection there is nothing to do.
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

void LineEditor::changed()
{
    // Text and caret are settled by now. The callback comes last, so that it finds the scroll
    // position settled too.
    keepCursorVisible();
    restartBlinking();
    update();
    if (onTextChanged)
        onTextChanged();
}

void LineEditor::moveCursor(int position, bool select)
{
    cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    // Leaving the anchor behind is what makes or extends a selection; bringing it along drops one.
    if (!select)
        anchor_ = cursor_;
    keepCursorVisible();
    restartBlinking();
    update();
    announceCursor();
}

void LineEditor::announceCursor()
{
    // Spares building the events when no assistive technology listens.
    if (!QAccessible::isActive())
        return;
    announce(QAccessibleTextCursorEvent(this, cursor_));
    announce(QAccessibleTextSelectionEvent(this, selectionStart(), selectionEnd()));
}

// The sunken frame of an edit field, as the style draws and measures it.
QStyleOptionFrame LineEditor::frameOption() const
{
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    return frame;
}

// Where the text's line starts, centred in the text area as QLineEdit centres it.
int LineEditor::textTop(const QRect& area) const
{
    // An odd pixel goes above the text: in an area 20 high, a 15-pixel line starts 3 down and
    // leaves 2 below.
    return area.top() + (area.height() - QFontMetrics(font()).height() + 1) / 2;
}

QRect LineEditor::textArea() const
{
    const QStyleOptionFrame frame = frameOption();
    // The style decides how much its frame takes, so the text area follows the desktop's look.
    // Drawing, scrolling and hit testing all start from this rectangle.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    return contents.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

// One past the last character in view, partly shown ones included.
int LineEditor::visibleEnd() const
{
    const QFontMetricsF fm(font());
    const double width = textArea().width();
    const int size = static_cast<int>(text_.size());
    int i = scroll_;
    // Characters count while they start within the width: 10-pixel characters in a 95-pixel area
    // give 10, the last one starting at 90 and cut off at the edge.
    for (double x = 0; i < size && x <= width; ++i)
        x += fm.horizontalAdvance(text_[i]);
    return i;
}

// Scrolls as little as shows the caret, and no further right than the text's end needs.
void LineEditor::keepCursorVisible()
{
    const QFontMetricsF fm(font());
    const double width = textArea().width();
    const auto w = [&fm, this](int i) { return fm.horizontalAdvance(text_[i]); };
    // A caret left of the view becomes the view's first position.
    if (cursor_ < scroll_) {
        scroll_ = cursor_;
    } else {
        double x = 0;
        // Measures from the view's start to the caret, stopping once the width is passed, so a
        // caret far away costs no more than one field width.
        for (int i = scroll_; i < cursor_ && x <= width; ++i)
            x += w(i);
        if (x > width) {
            // Walks back from the caret over as many characters as fit, which puts the caret at
            // the right edge. With 10-pixel characters, a width of 100 and the caret at 15, ten
            // fit and the view starts at 5.
            int first = cursor_;
            for (x = 0; first > 0 && x + w(first - 1) <= width; --first)
                x += w(first - 1);
            scroll_ = first;
        }
    }
    // Fills space left free at the right, as after a deletion or a widening. If 12 such characters
    // remain and the view starts at 5, they take 70 pixels; three more fit, and the view moves
    // back to 2.
    double rest = 0;
    for (int i = scroll_; i < text_.size() && rest <= width; ++i)
        rest += w(i);
    while (scroll_ > 0 && rest + w(scroll_ - 1) <= width)
        rest += w(--scroll_);
}

QRect LineEditor::characterRect(int position) const
{
    const QRect area = textArea();
    const QFontMetrics fm(font());
    const int top = textTop(area);
    const int end = visibleEnd();
    ShownText shown(text_.mid(scroll_, end - scroll_), font());
    // A position out of view is taken to the nearest edge of the view.
    const int offset = std::clamp(position - scroll_, 0, end - scroll_);
    const int x = area.left() + static_cast<int>(shown.xOf(offset));
    const int next = area.left() + static_cast<int>(shown.xOf(std::min(offset + 1, end - scroll_)));
    // At the end of the view there is no next character and both edges coincide; the rectangle
    // still gets a width of 1.
    return {x, top, std::max(1, next - x), fm.height()};
}

int LineEditor::positionAt(QPoint point) const
{
    const QRect area = textArea();
    if (point.x() < area.left())
        return std::max(0, scroll_ - 1);  // left of the text: one more to the left, for a drag
    // The last character may be partly hidden. A drag past the right edge reaches its far side,
    // and moveCursor() then scrolls, so each further mouse move advances the view.
    const int end = visibleEnd();
    ShownText shown(text_.mid(scroll_, end - scroll_), font());
    return scroll_ + shown.offsetAt(point.x() - area.left());
}

int LineEditor::wordStartBefore(int position) const
{
    // Blanks go first, then the word before them: in "ab cd  " position 7 goes to 5 and then to 3.
    // From inside a word the first loop does nothing.
    while (position > 0 && isSpace(text_[position - 1]))
        --position;
    while (position > 0 && !isSpace(text_[position - 1]))
        --position;
    return position;
}

int LineEditor::wordEndAfter(int position) const
{
    const int size = static_cast<int>(text_.size());
    // The mirror image, ending at the start of the next word: in "ab cd" position 0 goes to 2 and
    // then past the blank to 3.
    while (position < size && !isSpace(text_[position]))
        ++position;
    while (position < size && isSpace(text_[position]))
        ++position;
    return position;
}

void LineEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QStyleOptionFrame frame = frameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

    const QRect area = textArea();
    // Set after the frame is drawn, or the frame itself would be clipped; from here on it cuts
    // partly shown characters at the text area's edge.
    painter.setClipRect(area);
    const int top = textTop(area);
    const int end = visibleEnd();
    ShownText shown(text_.mid(scroll_, end - scroll_), font());
    painter.setPen(palette().color(QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    // Without the focus the selection isn't painted, though it may still exist, as when another
    // window is active.
    if (hasSelectedText() && hasFocus()) {
        // The part in view, in offsets of the slice: with the view starting at 5, a selection from
        // 2 to 8 is painted from 0 to 3.
        const int from = std::clamp(selectionStart() - scroll_, 0, end - scroll_);
        const int to = std::clamp(selectionEnd() - scroll_, 0, end - scroll_);
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(range);
    }
    shown.layout().draw(&painter, QPointF(area.left(), top), selections);
    if (hasFocus() && caretShown_ && cursor_ >= scroll_ && cursor_ <= end)
        shown.layout().drawCursor(&painter, QPointF(area.left(), top), cursor_ - scroll_, 1);
}

void LineEditor::keyPressEvent(QKeyEvent* event)
{
    using K = QKeySequence;
    const int size = static_cast<int>(text_.size());
    // Each caret move: its key, and whether it extends the selection.
    const std::pair<K::StandardKey, bool> moves[] = {{K::MoveToNextChar, false}, {K::MoveToPreviousChar, false},
        {K::SelectNextChar, true}, {K::SelectPreviousChar, true}, {K::MoveToNextWord, false},
        {K::MoveToPreviousWord, false}, {K::SelectNextWord, true}, {K::SelectPreviousWord, true},
        {K::MoveToStartOfLine, false}, {K::MoveToEndOfLine, false}, {K::SelectStartOfLine, true},
        {K::SelectEndOfLine, true}, {K::MoveToStartOfBlock, false}, {K::MoveToEndOfBlock, false},
        {K::SelectStartOfBlock, true}, {K::SelectEndOfBlock, true}, {K::MoveToStartOfDocument, false},
        {K::MoveToEndOfDocument, false}, {K::SelectStartOfDocument, true}, {K::SelectEndOfDocument, true}};
    // Caret moves are tried before the editing keys. Line, block and document moves all appear,
    // since platforms tie different keys to them; in a single line they mean the same.
    for (const auto& [key, select] : moves) {
        if (!event->matches(key))
            continue;
        // A target may fall one short of the start or past the end; moveCursor() clamps it.
        int to = 0;
        switch (key) {
        case K::MoveToNextChar:
            to = hasSelectedText() ? selectionEnd() : cursor_ + 1;  // off a selection at its side
            break;
        case K::MoveToPreviousChar:
            to = hasSelectedText() ? selectionStart() : cursor_ - 1;
            break;
        case K::SelectNextChar:
            to = cursor_ + 1;
            break;
        case K::SelectPreviousChar:
            to = cursor_ - 1;
            break;
        case K::MoveToNextWord:
        case K::SelectNextWord:
            // Unlike a move by one character, a word move starts from the caret even when there is
            // a selection.
            to = wordEndAfter(cursor_);
            break;
        case K::MoveToPreviousWord:
        case K::SelectPreviousWord:
            to = wordStartBefore(cursor_);
            break;
        case K::MoveToEndOfLine:
        case K::SelectEndOfLine:
        case K::MoveToEndOfBlock:
        case K::SelectEndOfBlock:
        case K::MoveToEndOfDocument:
        case K::SelectEndOfDocument:
            to = size;
            break;
        // What remains are the moves to a start.
        default:
            to = 0;
        }
        moveCursor(to, select);
        return;
    }
    // Deleting keys remove the selection if there is one, otherwise a stretch beside the caret;
    // replace() clamps that at both ends of the text. Typed text is tried last and needs a
    // printable first character and no Ctrl, Alt or Meta, so that shortcuts aren't inserted as
    // letters.
    if (event->matches(K::Undo))
        undo();
    else if (event->matches(K::Redo))
        redo();
    else if (event->matches(K::Cut))
        cut();
    else if (event->matches(K::Copy))
        copy();
    else if (event->matches(K::Paste))
        paste();
    else if (event->matches(K::SelectAll))
        selectAll();
    else if (event->matches(K::DeleteStartOfWord))
        replace(hasSelectedText() ? selectionStart() : wordStartBefore(cursor_), selectionEnd(), {});
    else if (event->matches(K::DeleteEndOfWord))
        replace(selectionStart(), hasSelectedText() ? selectionEnd() : wordEndAfter(cursor_), {});
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        replace(hasSelectedText() ? selectionStart() : cursor_ - 1, selectionEnd(), {});
    else if (event->matches(K::Delete) || event->key() == Qt::Key_Delete)
        replace(selectionStart(), hasSelectedText() ? selectionEnd() : cursor_ + 1, {});
    else if (const QString typed = event->text(); !typed.isEmpty() && typed.front().isPrint()
             && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        insert(typed);
    else
        event->ignore();  // Enter, Escape and the rest go to the window
}

void LineEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = true;
        // Shift keeps the anchor, so the click extends the selection to the pointer.
        moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() != Qt::MiddleButton) {
        // The middle button stays accepted above, so that its release, which pastes, arrives here.
        event->ignore();
    }
}

void LineEditor::mouseMoveEvent(QMouseEvent* event)
{
    // The flag limits this to drags begun by a press in this field.
    if (selectingWithMouse_ && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        // What the mouse selects becomes the X selection, for a middle click to paste.
        if (hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Dropping the selection first makes the paste land at the pointer instead of replacing
        // selected text.
        moveCursor(positionAt(event->position().toPoint()), false);
        paste(QClipboard::Selection);
    }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int at = positionAt(event->position().toPoint());
    // Grows both ways from the caret position until a blank or an end of the text. In "ab cd"
    // position 2 selects "ab"; between two blanks the selection stays empty and the X selection is
    // left alone.
    int start = at, end = at;
    const auto inWord = [this](int i) { return !isSpace(text_[i]); };
    while (start > 0 && inWord(start - 1))
        --start;
    while (end < text_.size() && inWord(end))
        ++end;
    setSelection(start, end);
    if (hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

QMenu* LineEditor::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    // Labels are looked up under QLineEdit's name, so Qt's own translations serve. A key without a
    // shortcut, as for "Delete", adds no shortcut text.
    const auto add = [this, menu](const char* text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QString label = QCoreApplication::translate("QLineEdit", text);
        if (const QKeySequence shortcut(key); !shortcut.isEmpty())
            label += u'\t' + shortcut.toString(QKeySequence::NativeText);
        QAction* a = menu->addAction(label, this, action);
        a->setEnabled(enabled);
    };
    // What is enabled is decided once, when the menu is made, so a new menu is needed each time it
    // is shown.
    const bool selected = hasSelectedText();
    add("&Undo", QKeySequence::Undo, !undo_.empty(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, !redo_.empty(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, selected, [this] { insert({}); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text_.isEmpty() && selectedText() != text_, [this] { selectAll(); });
    return menu;
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns while the menu is still open, so it can't be deleted here; it deletes itself
    // on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void LineEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void LineEditor::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    // The caret goes to the drop point first, which also drops the selection, so that the text is
    // inserted there and replaces nothing.
    moveCursor(positionAt(event->position().toPoint()), false);
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    // The mouse reason keeps focusInEvent() from selecting the whole text.
    setFocus(Qt::MouseFocusReason);
}

void LineEditor::focusInEvent(QFocusEvent* event)
{
    // Entered from the keyboard, a field selects its whole text.
    const Qt::FocusReason reason = event->reason();
    // A click is left out: its press places the caret, which selecting everything would
    // contradict.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
    restartBlinking();
    update();
}

void LineEditor::focusOutEvent(QFocusEvent* event)
{
    // The selection goes with the focus, but not when only the window or a popup took it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        anchor_ = cursor_;
    // The caret is hidden and its timer stopped until the focus returns and restartBlinking()
    // shows it again.
    blink_.stop();
    caretShown_ = false;
    update();
}

void LineEditor::inputMethodEvent(QInputMethodEvent* event)
{
    // The replaced range is given relative to the caret: with the caret at 5, a start of -2 and a
    // length of 2 replace 3 to 5. A start other than 0 with no length inserts at that offset.
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        const int start = cursor_ + event->replacementStart();
        replace(start, start + event->replacementLength(), event->commitString());
    } else if (!event->commitString().isEmpty()) {
        insert(event->commitString());
    }
    event->accept();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see the text around the caret, not the whole of a long text.
    constexpr int kAround = 256;
    // The surrounding text, caret and anchor are all counted from here and must stay so. With the
    // caret at 1000 the excerpt starts at 744 and the caret is reported as 256; at 100 it starts
    // at 0 and the caret is 100.
    const int from = std::max(0, cursor_ - kAround);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // Narrows the character's rectangle to a caret 1 pixel wide: for a width of 8 the right
        // edge moves by -7.
        return characterRect(cursor_).adjusted(0, 0, 1 - characterRect(cursor_).width(), 0);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor_ - from;
    case Qt::ImAnchorPosition:
        // An anchor outside the excerpt is reported at its nearer end.
        return std::clamp(anchor_ - from, 0, 2 * kAround);
    case Qt::ImSurroundingText:
        return text_.mid(from, 2 * kAround);
    case Qt::ImCurrentSelection:
        return selectedText();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineEditor::restartBlinking()
{
    // Shown at once after each move or edit, so the caret doesn't vanish while one types.
    caretShown_ = true;
    // The time of a full cycle, on and off: 1000 ms toggles the caret every 500. At zero or below
    // the timer stays off and the caret remains visible.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void LineEditor::timerEvent(QTimerEvent* event)
{
    // Other timers of the widget belong to the base class.
    if (event->timerId() != blink_.timerId())
        return QWidget::timerEvent(event);
    caretShown_ = !caretShown_;
    update();
}

// A new width can push the caret out of view or free space at the right.
void LineEditor::resizeEvent(QResizeEvent*) { keepCursorVisible(); }
