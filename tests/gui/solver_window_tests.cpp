// The Qt backend's own paths in Tesmira_Pro's form: assistive technology's edits under the fault
// box, input held and paced behind a slow change, the box's keys after a click on its text, the
// ways text comes in (the context menu, a drop, an input method, assistive technology), the
// toolkit's Czech texts, the accessible names and the fonts (SolverCases.cpp has the rest, on
// every backend).
#include "Expected.h"
#include "GuiTest.h"
#include "ModalBoxWatcher.h"
#include "Tesmira_Unit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QThread>
#include <QWindow>

namespace {

const QStringList kComplex256 = {"", "", "-1.25", "-1.25", " 1.20", " 1.20"};

enum class Insertion { ContextMenu, Drop, InputMethod, Accessibility };

// The ways assistive technology changes a field's text.
enum class AccessibleEdit { SetValue, Replace, Insert, Delete };

}  // namespace

Q_DECLARE_METATYPE(Insertion)
Q_DECLARE_METATYPE(AccessibleEdit)

class SolverWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QStringList results() const
    {
        return {textOf(form->EditX1), textOf(form->EditX2), textOf(form->EditX1Re), textOf(form->EditX2Re),
            textOf(form->EditX1Im), textOf(form->EditX2Im)};
    }
    TEdit* edit(const QString& name) const { return &form->ControlAt<TEdit>(static_cast<std::size_t>(indexOf(name))); }
    int indexOf(const QString& name) const
    {
        const auto controls = form->Description().controls;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (ToQString(controls[i].name) == name)
                return static_cast<int>(i);
        return -1;
    }
    void focusByKeyboard(TEdit* edit) { lineEdit(edit)->setFocus(Qt::TabFocusReason); }
    // Puts text into the focused field the way a user would: from the context menu's paste, by a
    // drop, an input method or assistive technology (SolverCases.cpp has the keys' pastes).
    void insert(TEdit* edit, const QString& text, Insertion how)
    {
        QLineEdit* w = lineEdit(edit);
        if (how == Insertion::Drop) {
            QMimeData data;
            data.setText(text);
            const QPoint at = w->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &drop);
            return;
        }
        if (how == Insertion::InputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(w, &commit);
            return;
        }
        if (how == Insertion::Accessibility) {
            QAccessible::queryAccessibleInterface(w)->editableTextInterface()->insertText(w->cursorPosition(), text);
            return;
        }
        QApplication::clipboard()->setText(text);
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Keyboard, w->rect().center(), w->mapToGlobal(w->rect().center()));
        QApplication::sendEvent(w, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(
            actions.begin(), actions.end(), [](const QAction* action) { return action->text().startsWith("&Vložit"); });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
    }

private slots:
    void init() { form = showForm<TForm1>(); }
    void cleanup() { form.reset(); }

    // Assistive technology may change a field's text while a fault box is open (its requests
    // are served in the box's loop too). The handler waits until the box has closed: nothing is
    // computed under the box, no second box opens over it, and the call returns at once.
    void assistiveTechnologyUnderTheBoxWaitsForTheBoxToClose_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<AccessibleEdit>("how");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("changed");  // the field's text after the change
        QTest::addColumn<int>("boxes");  // in all, the first one included
        QTest::addColumn<bool>("computed");  // the roots of 2, 5, 6 once the box has closed
        QTest::newRow("EditA set to a number") << "EditA"
                                               << "1" << AccessibleEdit::SetValue << 0 << 0 << "2"
                                               << "2" << 1 << true;
        QTest::newRow("EditA's digit replaced") << "EditA"
                                                << "1" << AccessibleEdit::Replace << 0 << 1 << "2"
                                                << "2" << 1 << true;
        QTest::newRow("a digit inserted into EditB, still a = 0") << "EditB"
                                                                  << "5" << AccessibleEdit::Insert << 0 << 0 << "1"
                                                                  << "15" << 2 << false;
        QTest::newRow("a digit deleted from EditB, still a = 0") << "EditB"
                                                                 << "15" << AccessibleEdit::Delete << 0 << 1 << ""
                                                                 << "5" << 2 << false;
    }
    void assistiveTechnologyUnderTheBoxWaitsForTheBoxToClose()
    {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        QFETCH(AccessibleEdit, how);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, changed);
        QFETCH(int, boxes);
        QFETCH(bool, computed);
        edit(field)->SetText(initial.toStdString());
        const QStringList before = results();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lineEdit(edit(field)));
        QAccessibleEditableTextInterface* t = a->editableTextInterface();
        QVERIFY(t != nullptr);

        int shown = 0, over = 0;
        bool editing = false;
        QStringList underTheBox;
        QTimer poll, rescue;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            if (++shown == 1) {
                editing = true;
                switch (how) {
                case AccessibleEdit::SetValue:
                    a->setText(QAccessible::Value, text);
                    break;
                case AccessibleEdit::Replace:
                    t->replaceText(start, end, text);
                    break;
                case AccessibleEdit::Insert:
                    t->insertText(start, text);
                    break;
                case AccessibleEdit::Delete:
                    t->deleteText(start, end);
                    break;
                }
                editing = false;
                underTheBox = results();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        // A box opened over the first one, while the change is made, is closed here.
        connect(&rescue, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (editing && box != nullptr && box->isVisible()) {
                ++over;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        poll.start(5);
        rescue.start(5);
        form->EditA->SetText("0");
        QCOMPARE(over, 0);
        QCOMPARE(underTheBox, before);
        QCOMPARE(textOf(edit(field)), changed);
        QTRY_COMPARE(results(), computed ? kComplex256 : before);
        QTRY_COMPARE(shown, boxes);
        settle();
        QCOMPARE(shown, boxes);
    }

    // Keys that queue up behind a slow change (a keystroke in a megabyte field) are delivered one
    // turn of the loop after another: work posted meanwhile runs between them, and the keys and a
    // click among them arrive in order, each where it was typed.
    void inputQueuedBehindASlowChangeLetsOtherWorkRunBetween()
    {
        QStringList seen;
        for (TEdit* field : {form->EditA, form->EditB}) {
            field->Bind(TControl::Event::Change, [&seen, field](TObject*) {
                seen << ToQString(field->Name()) + ':' + textOf(field);
                QThread::msleep(100);  // each change slow, as in a megabyte field
            });
            field->SetText("");
        }
        seen.clear();
        focusByKeyboard(form->EditA);
        // Work that keeps coming, as assistive technology's requests do: each run posts the next.
        QObject context;
        std::function<void()> tick = [&] {
            seen << "tick";
            if (!seen.contains("EditB:3"))
                QMetaObject::invokeMethod(&context, tick, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&context, tick, Qt::QueuedConnection);
        // Posted to the window as the window system delivers them, all before the loop runs.
        QWindow* window = QtWindow(*form)->windowHandle();
        const auto key = [window](Qt::Key code, const QString& text) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(window, new QKeyEvent(type, code, Qt::NoModifier, text));
        };
        key(Qt::Key_1, "1");
        key(Qt::Key_2, "2");
        const QPointF at = QPointF(lineEdit(form->EditB)->mapTo(QtWindow(*form), QPoint(5, 5)));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(window,
                new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        key(Qt::Key_3, "3");
        QTRY_VERIFY2(seen.contains("EditB:3"), qPrintable(seen.join(' ')));
        QStringList changes = seen;
        changes.removeAll("tick");
        QCOMPARE(changes, QStringList({"EditA:1", "EditA:12", "EditB:3"}));
        for (qsizetype i = 1; i < changes.size(); ++i) {
            QVERIFY2(seen.indexOf(changes[i]) - seen.indexOf(changes[i - 1]) > 1,
                qPrintable("nothing ran between the changes: " + seen.join(' ')));
        }
        QCOMPARE(textOf(form->EditA), QString("12"));
        QCOMPARE(focusedName(), QString("EditB"));
    }

    // The box's text takes no focus: after a click on it, Space still presses OK, and Enter and
    // Escape close the box too.
    void theBoxClosesByKeyAfterAClickOnItsText_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("Escape") << Qt::Key_Escape;
    }
    void theBoxClosesByKeyAfterAClickOnItsText()
    {
        QFETCH(Qt::Key, key);
        bool pressed = false, stayed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isActiveWindow())
                return;
            if (pressed) {  // still open: close it for the test to go on
                stayed = true;
                box->done(0);
                return;
            }
            pressed = true;
            auto* text = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(text != nullptr);
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
            QTest::keyClick(box->focusWidget(), key);
        });
        poll.start(5);
        form->EditA->SetText("0");
        QVERIFY(pressed);
        QVERIFY2(!stayed, "the key did not close the box");
    }

    // A single-line field keeps an inserted text up to its first line break.
    void anInsertedTextEndsAtItsFirstLineBreak_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<Insertion>("how");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF, context menu") << "2\r\n3" << Insertion::ContextMenu << "2";
        QTest::newRow("LF, drop") << "2\n" << Insertion::Drop << "2";
        QTest::newRow("CR, input method") << "2\r3" << Insertion::InputMethod << "2";
        QTest::newRow("LF, assistive technology") << "2\n3" << Insertion::Accessibility << "2";
    }
    void anInsertedTextEndsAtItsFirstLineBreak()
    {
        QFETCH(QString, inserted);
        QFETCH(Insertion, how);
        QFETCH(QString, kept);
        if (how == Insertion::Drop || how == Insertion::Accessibility)
            form->EditA->Clear();  // these insert beside what is there
        insert(form->EditA, inserted, how);
        QCOMPARE(textOf(form->EditA), kept);
        QCOMPARE(results(), kComplex256);
    }

    // What the toolkit itself draws is Czech too, whatever the locale the tests run in.
    void theEditMenuIsCzech()
    {
        // The menu is made for the caller, who has to delete it.
        std::unique_ptr<QMenu> menu(lineEdit(form->EditA)->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section('\t', 0, 0);
        QCOMPARE(texts,
            QStringList({"&Zpět", "&Znovu", "", "&Vyjmout", "&Kopírovat", "&Vložit", "Smazat", "", "Vybrat vše"}));
    }

    // Assistive technology finds a frame with the window's caption and a name for each field.
    void screenReadersFindTheWindowAndTheFields()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(QtWindow(*form));
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString::fromUtf8(expected::kSolver.caption));
        for (const auto& [control, name] : expected::kSolverFieldNames)
            QCOMPARE(QAccessible::queryAccessibleInterface(lineEdit(edit(QString::fromUtf8(control))))
                         ->text(QAccessible::Name),
                QString::fromUtf8(name));
    }

    // Each control's font as the window was designed: the family at a pixel height, bold or not.
    void fontsAsDesigned()
    {
        QCOMPARE(form->ControlCount(), std::size(expected::kSolverControls));
        for (std::size_t i = 0; i < std::size(expected::kSolverControls); ++i) {
            const expected::Control& control = expected::kSolverControls[i];
            const QWidget* w = QtWidget(form->ControlAt<TControl>(i));
            QCOMPARE(w->objectName(), QString::fromUtf8(control.name));
            QCOMPARE(w->font().family(), QString::fromUtf8(expected::kFontFamily));
            QCOMPARE(w->font().pixelSize(), control.fontHeight);
            QCOMPARE(w->font().bold(), control.bold);
        }
    }
};

TAPPLICATION_TEST_MAIN(SolverWindowTest)

#include "solver_window_tests.moc"
