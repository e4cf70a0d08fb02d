// The Qt backend's edit field on its own: editing from the keyboard, the history, the view of a
// long text and what assistive technology reads.
#include "GuiTest.h"

#include <QAccessible>
#include <QClipboard>

namespace {

// One key press of a test row; the default lets a plain key be written as {Qt::Key_5}.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

}  // namespace

// Makes the list usable as a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Key>)

class LineEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LineEditor> editor;

private slots:
    // A new editor for each row leaves no history, selection or callback from the row before. At
    // 57 pixels wide it is too narrow for the long text below, which therefore has to scroll.
    void init()
    {
        editor = std::make_unique<LineEditor>();
        editor->resize(57, 21);
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        editor->setFocus(Qt::MouseFocusReason);
    }
    void cleanup() { editor.reset(); }

    void editing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caretAfter");
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Backspace") << "1.5" << 2 << QList<Key>{{Qt::Key_Backspace}} << "15"
                                   << "" << 1;
        QTest::newRow("Delete") << "1.5" << 1 << QList<Key>{{Qt::Key_Delete}} << "15"
                                << "" << 1;
        QTest::newRow("Backspace at the start") << "15" << 0 << QList<Key>{{Qt::Key_Backspace}} << "15"
                                                << "" << 0;
        QTest::newRow("Shift+Home selects to the start") << "-2.5" << 3 << QList<Key>{{Qt::Key_Home, shift}} << "-2.5"
                                                         << "-2." << 0;
        // From caret 4 the two steps select "10", and the digit takes its place: "1e" + "5", with
        // the caret after it at 3.
        QTest::newRow("Shift+Left twice, then a digit replaces the selection")
            << "1e10" << 4 << QList<Key>{{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_5}} << "1e5"
            << "" << 3;
        // The selection runs from 3 back to 1. The plain Left only drops it and stays at 1; a
        // further step to 0 would be wrong.
        QTest::newRow("Left off a selection lands at its start")
            << "123" << 3 << QList<Key>{{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left}} << "123"
            << "" << 1;
        QTest::newRow("Ctrl+Backspace deletes a word") << "1 23" << 4 << QList<Key>{{Qt::Key_Backspace, ctrl}} << "1 "
                                                       << "" << 2;
        QTest::newRow("Ctrl+A selects all") << "6" << 1 << QList<Key>{{Qt::Key_A, ctrl}} << "6"
                                            << "6" << 1;
        // Shows that each typed digit is a history step of its own: 578, back to 57, back to 5,
        // forward to 57. Had the two digits been merged into one step, the redo would give 578.
        QTest::newRow("Ctrl+Z undoes, Ctrl+Y redoes")
            << "5" << 1 << QList<Key>{{Qt::Key_7}, {Qt::Key_8}, {Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrl}, {Qt::Key_Y, ctrl}}
            << "57"
            << "" << 2;
        // Cutting the selected "2" leaves "1"; pasted at the start it gives "21", with the caret
        // behind the pasted text at 1.
        QTest::newRow("cut and paste back")
            << "12" << 2 << QList<Key>{{Qt::Key_Left, shift}, {Qt::Key_X, ctrl}, {Qt::Key_Home}, {Qt::Key_V, ctrl}}
            << "21"
            << "" << 1;
        QTest::newRow("Enter and Escape insert nothing")
            << "3" << 1 << QList<Key>{{Qt::Key_Return}, {Qt::Key_Escape}} << "3"
            << "" << 1;
        QTest::newRow("a letter with Ctrl inserts nothing") << "3" << 1 << QList<Key>{{Qt::Key_Q, ctrl}} << "3"
                                                            << "" << 1;
    }
    void editing()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QList<Key>, keys);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        QFETCH(int, caretAfter);
        // The text goes in before the caret is placed, because a position is only meaningful
        // within the text it belongs to.
        editor->setText(text);
        editor->setCursorPosition(caret);
        for (const Key& k : keys)
            QTest::keyClick(editor.get(), k.key, k.modifiers);
        QCOMPARE(editor->text(), after);
        QCOMPARE(editor->selectedText(), selected);
        QCOMPARE(editor->cursorPosition(), caretAfter);
    }

    void everyChangeIsReported()
    {
        int changes = 0;
        editor->onTextChanged = [&changes] { ++changes; };
        QTest::keyClicks(editor.get(), "12");
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QTest::keyClick(editor.get(), Qt::Key_Left);  // no change
        editor->setText("1");  // the same text again: no change
        // The three are "1", "12" and "1" again after Backspace.
        QCOMPARE(changes, 3);
    }

    // However long the text, the caret stays in view, and the text is shown from where it
    // scrolled to.
    void theCaretStaysInViewOfALongText()
    {
        editor->setText(QString(100000, '7') + "8");
        QCOMPARE(editor->cursorPosition(), 0);
        QVERIFY(editor->rect().contains(editor->characterRect(0)));
        QTest::keyClick(editor.get(), Qt::Key_End);
        // The caret is now behind the last of 100001 characters, so this asks for the rectangle of
        // a position that has no character.
        const QRect caret = editor->characterRect(editor->cursorPosition());
        QVERIFY2(editor->rect().contains(caret.topLeft()), "the caret at the end is out of view");
        // The way back from a point to a position must take the same scrolling into account as
        // characterRect; if it did not, the point would give a position near the start of the
        // text.
        QCOMPARE(editor->positionAt(caret.topLeft() + QPoint(0, 1)), editor->cursorPosition());
        QTest::keyClick(editor.get(), Qt::Key_Home);
        QVERIFY(editor->rect().contains(editor->characterRect(0)));
    }

    void aClickPlacesTheCaretUnderThePointer()
    {
        editor->setText("123456");
        const QRect third = editor->characterRect(3);
        // Position 3 is the left edge of the "4". One pixel inside that character is still nearer
        // to its left edge than to its right one, so the caret belongs at 3 and not at 4.
        QTest::mouseClick(editor.get(), Qt::LeftButton, {}, third.topLeft() + QPoint(1, 2));
        QCOMPARE(editor->cursorPosition(), 3);
        QCOMPARE(editor->selectedText(), QString());
    }

    void assistiveTechnologyReadsTheTextAndTheSelection()
    {
        editor->setAccessibleName("koeficient a");
        editor->setText("-2.5");
        editor->setSelection(1, 4);
        // Qt keeps and frees this interface itself, so it is not deleted here.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor.get());
        QVERIFY(a != nullptr);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QString("koeficient a"));
        QVERIFY(a->state().focused && a->state().editable);
        QAccessibleTextInterface* t = a->textInterface();
        QVERIFY(t != nullptr);
        QCOMPARE(t->characterCount(), 4);
        QCOMPARE(t->text(0, 4), QString("-2.5"));
        int start = 0, end = 0;
        // The offsets are caret positions with the end excluded: 1 to 4 covers "2.5".
        t->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, 4);
        // Replaces "2.5" behind the minus sign; of the new text only the "7" before the break goes
        // in.
        a->editableTextInterface()->replaceText(1, 4, "7\n8");
        QCOMPARE(editor->text(), QString("-7"));  // up to the line break, as any insertion
    }
};

TAPPLICATION_TEST_MAIN(LineEditorTest)

#include "line_editor_tests.moc"
