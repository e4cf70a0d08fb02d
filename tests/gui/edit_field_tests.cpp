// The Qt backend's edit field: the platform's own editing (which a hand-written field would not
// have), the line-break rule and the program's texts on it, and what assistive technology reads.
#include "GuiTest.h"
#include "Tesmira_Unit.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>

class EditFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QLineEdit* field = nullptr;

private slots:
    void init()
    {
        form = showForm<TForm1>();
        field = lineEdit(form->EditX1);
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    void cleanup() { form.reset(); }

    // A character outside the BMP is one character to Backspace, and a letter with its
    // combining accent one to the caret.
    void backspaceRemovesAWholeSurrogatePair()
    {
        form->EditX1->Clear();
        field->insert(QString("1") + QString::fromUcs4(U"\U0001F600"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString("1"));
    }
    void theCaretMovesByWholeCharacters_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("combining accent") << QString("c\u030C");
    }
    void theCaretMovesByWholeCharacters()
    {
        QFETCH(QString, character);
        form->EditX1->Clear();
        field->insert("2" + character + "3");
        field->setCursorPosition(1);
        QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(field->cursorPosition(), 1 + character.size());
    }

    // A typed run is one step of the history, as in every other field on the desktop.
    void oneUndoTakesBackTheTyping()
    {
        form->EditX1->SetText("7");
        field->setCursorPosition(1);
        QTest::keyClicks(field, "123");
        QCOMPARE(field->text(), QString("7123"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("7"));
    }

    // A paste is a step of its own, kept up to its line break: undo takes back the paste only.
    void undoTakesBackAPasteOnItsOwn()
    {
        form->EditX1->Clear();
        QTest::keyClicks(field, "12");
        QApplication::clipboard()->setText("34\n56");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("1234"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("12"));
    }

    // Many pastes, each small enough to be undone on its own, that together would bring the
    // history past its bound of 2^18 characters: the history starts afresh where it would, so
    // undo goes back no further than there, and the pastes after it are still undone one by one.
    void theHistoryStaysBoundedOverManyPastes()
    {
        constexpr int kPaste = 1 << 14;
        constexpr int kPastes = 20;  // the 17th brings the history past the bound
        form->EditX1->Clear();
        for (int i = 0; i < kPastes; ++i) {
            QApplication::clipboard()->setText(QString(kPaste, QChar(u'0' + i % 10)));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text().size(), kPastes * kPaste);
        for (int i = kPastes - 1; i >= 17; --i) {
            QVERIFY(field->isUndoAvailable());
            QCOMPARE(field->text().back(), QChar(u'0' + i % 10));
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text().size(), i * kPaste);
        }
        QVERIFY2(!field->isUndoAvailable(),
            qPrintable(QString("undo goes on from %1 characters").arg(field->text().size())));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text().size(), 17 * kPaste);
    }

    // An input method's composing text shows in the field before it is committed.
    void theComposingTextIsShown()
    {
        form->EditX1->SetText("5");
        field->setCursorPosition(1);
        const QImage before = field->grab().toImage();
        QInputMethodEvent composing("ě", {});
        QApplication::sendEvent(field, &composing);
        QCOMPARE(field->text(), QString("5"));  // not yet part of the text
        QVERIFY2(field->grab().toImage() != before, "the composing text is not drawn");
        QInputMethodEvent commit;
        commit.setCommitString("ě\n2");
        QApplication::sendEvent(field, &commit);
        QCOMPARE(field->text(), QString("5ě"));
    }

    // A text the program sets is shown from its start, however long, and has no length limit.
    void aProgramTextIsShownFromItsStart()
    {
        const std::string text = std::string(1 << 20, '7') + "8";
        form->EditX1->SetText(text);
        QCOMPARE(field->cursorPosition(), 0);
        QCOMPARE(form->EditX1->Text(), text);
    }

    // A screen reader's lookups return for every offset and kind of unit (Qt 6.4's own never
    // return for some), and each unit holds its offset.
    void everyTextLookupReturns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "-2.5e3 1.5";
        QTest::newRow("Czech letters") << "ěšč 12";
        QTest::newRow("accent and emoji") << QString("c\u030C ") + QString::fromUcs4(U"\U0001F600") + "9";
    }
    void everyTextLookupReturns()
    {
        QFETCH(QString, text);
        field->setText(text);  // with characters the window code page lacks
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(field)->textInterface();
        QVERIFY(t != nullptr);
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                 QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (int offset = 0; offset <= text.size(); ++offset) {
                int start = -1, end = -1;
                const QString at = t->textAtOffset(offset, boundary, &start, &end);
                QCOMPARE(at, text.mid(start, end - start));
                if (offset < text.size())
                    QVERIFY2(start <= offset && offset < end, qPrintable(QString("offset %1").arg(offset)));
                t->textBeforeOffset(offset, boundary, &start, &end);
                QVERIFY(end <= offset || offset == text.size());
                t->textAfterOffset(offset, boundary, &start, &end);
                QVERIFY(start >= offset);
            }
        }
    }

    void assistiveTechnologyReadsAndEditsTheText()
    {
        form->EditX1->SetText("-2.5");
        field->setSelection(1, 3);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QString("kořen x₁"));
        QVERIFY(a->state().focused && a->state().editable);
        QAccessibleTextInterface* t = a->textInterface();
        QCOMPARE(t->characterCount(), 4);
        int start = 0, end = 0;
        t->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, 4);
        a->editableTextInterface()->replaceText(1, 4, "7\n8");
        QCOMPARE(field->text(), QString("-7"));  // up to the line break, as any insertion
        a->setText(QAccessible::Value, "3\r4");
        QCOMPARE(field->text(), QString("3"));
    }
};

TAPPLICATION_TEST_MAIN(EditFieldTest)

#include "edit_field_tests.moc"
