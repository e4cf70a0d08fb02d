#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QString>
#include <QStyleOptionFrame>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;

// A single-line edit field that lays out only the part of its text it shows, so that a text of
// a megabyte edits as fast as a short one (QLineEdit lays out its whole line on every change).
// It has what the programs' fields need: typing, the caret and selection by keyboard and mouse,
// the clipboard and the X selection, drops, undo, the context menu, input methods, and the
// accessibility text interfaces. An inserted text is kept up to its first line break.
class LineEditor : public QWidget {
public:
    explicit LineEditor(QWidget* parent = nullptr);

    // Called after every change of the text.
    std::function<void()> onTextChanged;

    QString text() const { return text_; }
    // Replaces the whole text, shown from its start (the caret there, as the window's own edit
    // control puts it); the undo history is forgotten.
    void setText(const QString& text);

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position) { moveCursor(position, false); }
    bool hasSelectedText() const { return cursor_ != anchor_; }
    QString selectedText() const;
    int selectionStart() const { return std::min(cursor_, anchor_); }
    int selectionEnd() const { return std::max(cursor_, anchor_); }
    void setSelection(int start, int end);
    void selectAll() { setSelection(0, static_cast<int>(text_.size())); }

    // Replaces the text from start to end by the inserted text up to its first line break.
    void replace(int start, int end, const QString& inserted);
    void insert(const QString& inserted) { replace(selectionStart(), selectionEnd(), inserted); }
    void cut();
    void copy() const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void undo();
    void redo();

    QMenu* createStandardContextMenu();

    // Where the character at `position` starts, in the widget's coordinates (for assistive
    // technology and input methods); and the position nearest to a point.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Change {
        int position;
        QString removed;
        QString inserted;
    };

    void apply(const Change& change, bool toUndo);
    void replay(std::vector<Change>& history, bool toUndo);
    void moveCursor(int position, bool select);
    void changed();
    void keepCursorVisible();
    void restartBlinking();
    void announceCursor();
    int wordStartBefore(int position) const;
    int wordEndAfter(int position) const;
    QStyleOptionFrame frameOption() const;
    QRect textArea() const;
    int textTop(const QRect& area) const;
    int visibleEnd() const;

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    int scroll_ = 0;  // the first character shown
    std::vector<Change> undo_;
    std::vector<Change> redo_;
    QBasicTimer blink_;
    bool caretShown_ = false;
    bool selectingWithMouse_ = false;
};
