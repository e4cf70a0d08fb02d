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

constexpr auto kInvalid = "Invalid floating point operation.";
const QStringList kComplex256 = {"", "", "-1.25", "-1.25", " 1.20", " 1.20"};
const QStringList kReal156 = {"-2.00", "-3.00", "", "", "", ""};

enum class Insertion { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod, Accessibility };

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
    void clearField(TEdit* edit)
    {
        focusByKeyboard(edit);
        QTest::keyClick(lineEdit(edit), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lineEdit(edit), Qt::Key_Delete);
    }
    // Puts text into the focused field the way a user would: from the clipboard or by a drop.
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
        if (how == Insertion::CtrlV) {
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        } else if (how == Insertion::ShiftInsert) {
            QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QContextMenuEvent menuEvent(
                QContextMenuEvent::Keyboard, w->rect().center(), w->mapToGlobal(w->rect().center()));
            QApplication::sendEvent(w, &menuEvent);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            const QList<QAction*> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(),
                [](const QAction* action) { return action->text().startsWith("&Vložit"); });
            QVERIFY(paste != actions.end());
            (*paste)->trigger();
            menu->close();
        }
    }

private slots:
    void init() { form = showForm<TForm1>(); }
    void cleanup() { form.reset(); }

    void startsWithTheCoefficientsAndNoResults()
    {
        QCOMPARE(QtWindow(*form)->windowTitle(), QString("Kvadratická rovnice"));
        QCOMPARE(textOf(form->EditA), QString("1"));
        QCOMPARE(textOf(form->EditB), QString("5"));
        QCOMPARE(textOf(form->EditC), QString("6"));
        QCOMPARE(results(), QStringList(6, QString()));
        QCOMPARE(focusedName(), QString("EditA"));
        QCOMPARE(lineEdit(form->EditA)->selectedText(), QString("1"));
    }

    void leavingAFieldShowsTheRealRoots()
    {
        QTest::keyClick(lineEdit(form->EditA), Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("EditB"));
        QTRY_COMPARE(results(), kReal156);
        QCOMPARE(lineEdit(form->EditB)->selectedText(), QString("5"));
    }

    void typingRecomputesAtOnce()
    {
        QTest::keyClicks(lineEdit(form->EditA), "2");  // replaces the selected "1"
        QCOMPARE(results(), kComplex256);
        QTest::keyClick(lineEdit(form->EditA), Qt::Key_Backspace);
        QTest::keyClicks(lineEdit(form->EditA), "1");
        QCOMPARE(results(), kReal156);
    }

    void aFaultShowsTheBoxLeavesTheFieldsAndGivesTheFocusBack()
    {
        QTest::keyClicks(lineEdit(form->EditA), "2");
        const QStringList before = results();
        clearField(form->EditA);
        QCOMPARE(results(), before);

        ModalBoxWatcher watcher;
        QTest::keyClicks(lineEdit(form->EditA), "0");
        QCOMPARE(watcher.boxes().size(), 1);
        const ModalBoxWatcher::Box box = watcher.boxes().front();
        QCOMPARE(box.text, QString(kInvalid));
        QCOMPARE(box.title, ToQString(Application->Title));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(results(), before);
        QCOMPARE(textOf(form->EditA), QString("0"));
        // Nobody but the framework gives the focus back here: the offscreen platform, like X11
        // without a window manager, does not.
        QTRY_COMPARE(focusedName(), QString("EditA"));
        QVERIFY(QtWindow(*form)->isActiveWindow());

        // Every further change or exit that still faults shows the box again; regaining the
        // focus is no exit.
        QTest::keyClicks(lineEdit(form->EditA), ".");
        QCOMPARE(watcher.boxes().size(), 2);
        QTRY_COMPARE(focusedName(), QString("EditA"));
        QTest::qWait(20);
        QCOMPARE(watcher.boxes().size(), 2);
        QTest::keyClick(lineEdit(form->EditA), Qt::Key_Tab);
        QTRY_COMPARE(watcher.boxes().size(), 3);
        QCOMPARE(results(), before);
        QTRY_COMPARE(focusedName(), QString("EditB"));  // the box opened once the focus was there
    }

    // A click into EditB and the keys after it arrive together while a = 0 (as when the
    // program is busy): leaving EditA faults once, and the keys queued behind the click reach the
    // box, not EditB.
    void inputQueuedBehindAFaultingExitGoesToTheBox()
    {
        ModalBoxWatcher watcher;
        form->EditA->SetText("0");
        QCOMPARE(watcher.boxes().size(), 1);
        QTRY_COMPARE(focusedName(), QString("EditA"));
        // Posted to the window as the window system delivers them, all before the loop runs.
        QWindow* window = QtWindow(*form)->windowHandle();
        const QPointF at = QPointF(lineEdit(form->EditB)->mapTo(QtWindow(*form), QPoint(5, 5)));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(window,
                new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        for (const auto& [key, text] : {std::pair{Qt::Key_End, QString()}, std::pair{Qt::Key_5, QString("5")}}) {
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        QTRY_COMPARE(watcher.boxes().size(), 2);
        QTest::qWait(50);
        QCOMPARE(watcher.boxes().size(), 2);
        QCOMPARE(textOf(form->EditB), QString("5"));
        QCOMPARE(focusedName(), QString("EditB"));
    }

    // A Tab out of EditA while a = 0 and a digit typed straight after it, both before the loop
    // runs: the digit reaches the box that the exit opens and goes with it; EditB, which has the
    // focus once the box has closed, keeps its text.
    void aKeyQueuedBehindATabOutOfAFaultingFieldGoesToTheBox()
    {
        ModalBoxWatcher watcher;
        form->EditA->SetText("0");
        QCOMPARE(watcher.boxes().size(), 1);
        QTRY_COMPARE(focusedName(), QString("EditA"));
        QWindow* window = QtWindow(*form)->windowHandle();
        for (const auto& [key, text] : {std::pair{Qt::Key_Tab, QString("\t")}, std::pair{Qt::Key_7, QString("7")}}) {
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        QTRY_COMPARE(watcher.boxes().size(), 2);
        QTRY_COMPARE(focusedName(), QString("EditB"));
        QTest::qWait(50);
        QCOMPARE(watcher.boxes().size(), 2);
        QCOMPARE(textOf(form->EditB), QString("5"));
        QCOMPARE(textOf(form->EditA), QString("0"));
    }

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
        QTest::qWait(50);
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

    void divisionByZeroEndsWithAFullStop()
    {
        ModalBoxWatcher watcher;
        form->EditB->SetText("-5");
        form->EditA->SetText("0");
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes().front().text, QString("Floating point division by zero."));
    }

    void aSignAloneChangesNothing()
    {
        QTest::keyClick(lineEdit(form->EditA), Qt::Key_Tab);
        QTRY_COMPARE(results(), kReal156);
        clearField(form->EditC);
        QTest::keyClicks(lineEdit(form->EditC), "-");
        QCOMPARE(results(), kReal156);
        QTest::keyClicks(lineEdit(form->EditC), ".");  // "-." reads as -0
        QCOMPARE(results(), QStringList({" 0.00", "-5.00", "", "", "", ""}));
    }

    void tabOrder_data()
    {
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Tab") << Qt::NoModifier
                             << QStringList({"EditA", "EditB", "EditC", "EditX1", "EditX2", "EditX1Re", "EditX2Re",
                                    "EditX2Im", "EditX1Im", "EditA"});
        QTest::newRow("Shift+Tab") << Qt::ShiftModifier
                                   << QStringList({"EditA", "EditX1Im", "EditX2Im", "EditX2Re", "EditX1Re", "EditX2",
                                          "EditX1", "EditC", "EditB", "EditA"});
    }
    void tabOrder()
    {
        QFETCH(Qt::KeyboardModifier, modifier);
        QFETCH(QStringList, order);
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            seen << focusedName();
            QTest::keyClick(
                QApplication::focusWidget(), modifier == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifier);
        }
        QCOMPARE(seen, order);
    }

    // The left field's OnExit runs first; then the entered field selects its whole text, even
    // the text the exit has just written into it (here over what the user had typed there).
    void enteringAFieldTheExitRewroteSelectsTheNewText_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Tab from EditC into EditX1") << "EditC"
                                                    << "" << Qt::Key_Tab << "EditX1"
                                                    << "-2.00";
        QTest::newRow("Shift+Tab from EditA into EditX1Im") << "EditA"
                                                            << "2" << Qt::Key_Backtab << "EditX1Im"
                                                            << " 1.20";
    }
    void enteringAFieldTheExitRewroteSelectsTheNewText()
    {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(Qt::Key, key);
        QFETCH(QString, to);
        QFETCH(QString, selected);
        focusByKeyboard(edit(from));
        QTest::keyClicks(lineEdit(edit(from)), typed);  // replaces the selected text
        QCoreApplication::processEvents();  // the exits on the way here
        edit(to)->SetText("mine");
        QTest::keyClick(lineEdit(edit(from)), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusedName(), to);
        QTRY_COMPARE(textOf(edit(to)), selected);
        QTRY_COMPARE(lineEdit(edit(to))->selectedText(), selected);
    }

    void textTypedIntoAResultFieldStaysUntilTheNextUpdate()
    {
        lineEdit(form->EditX1)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(lineEdit(form->EditX1), Qt::Key_A, Qt::ControlModifier);  // the roots EditA's exit wrote
        QTest::keyClicks(lineEdit(form->EditX1), "mine");
        QTest::keyClick(lineEdit(form->EditX1), Qt::Key_Tab);
        QCOMPARE(textOf(form->EditX1), QString("mine"));
        focusByKeyboard(form->EditA);
        QTest::keyClicks(lineEdit(form->EditA), "1");
        QCOMPARE(textOf(form->EditX1), QString("-2.00"));
    }

    // A click into a field that holds text places the caret and selects nothing, once every
    // queued event (a select-all the focus change may have queued) has run.
    void aClickPlacesTheCaretAndLeavingByMouseRecomputes()
    {
        QLineEdit* b = lineEdit(form->EditB);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QTRY_COMPARE(results(), kReal156);  // EditA was left by the click
        QTest::qWait(20);
        QCOMPARE(focusedName(), QString("EditB"));
        QCOMPARE(b->selectedText(), QString());
        QCOMPARE(b->cursorPosition(), 1);  // after the "5", where the click landed
    }

    void aClickOnAStaticTextOrTheBackgroundMovesNoFocus_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("static text") << "StaticText5";
        QTest::newRow("background") << "";
    }
    void aClickOnAStaticTextOrTheBackgroundMovesNoFocus()
    {
        QFETCH(QString, target);
        QWidget* window = QtWindow(*form);
        if (target.isEmpty())
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 60));  // nothing there
        else
            QTest::mouseClick(
                QtWidget(form->ControlAt<TStaticText>(static_cast<std::size_t>(indexOf(target)))), Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(focusedName(), QString("EditA"));
        QCOMPARE(lineEdit(form->EditA)->selectedText(), QString("1"));
        QCOMPARE(results(), QStringList(6, QString()));
    }

    // The edit field has no length limit: a pasted megabyte stays whole and is read whole.
    void aPastedMegabyteStaysWhole()
    {
        const QString text = QString(1 << 20, ' ') + "2";
        insert(form->EditA, text, Insertion::CtrlV);
        QCOMPARE(lineEdit(form->EditA)->text().size(), text.size());
        QCOMPARE(results(), kComplex256);
        QTest::keyClick(lineEdit(form->EditA), Qt::Key_Backspace);  // one more keystroke: now empty of digits
        QCOMPARE(results(), kComplex256);
        QTest::keyClicks(lineEdit(form->EditA), "1");
        QCOMPARE(results(), kReal156);
    }

    // A single-line field keeps an inserted text up to its first line break.
    void anInsertedTextEndsAtItsFirstLineBreak_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<Insertion>("how");
        QTest::addColumn<QString>("kept");
        QTest::newRow("LF, Ctrl+V") << "2\n" << Insertion::CtrlV << "2";
        QTest::newRow("CR LF, Ctrl+V") << "2\r\n" << Insertion::CtrlV << "2";
        QTest::newRow("CR, Shift+Insert") << "2\r" << Insertion::ShiftInsert << "2";
        QTest::newRow("two lines, Shift+Insert") << "2\n3\n" << Insertion::ShiftInsert << "2";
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

    void theTextAfterTheCaretStays()
    {
        lineEdit(form->EditB)->setFocus(Qt::MouseFocusReason);
        lineEdit(form->EditB)->setCursorPosition(0);
        insert(form->EditB, "1\n9", Insertion::CtrlV);
        QCOMPARE(textOf(form->EditB), QString("15"));
        QCOMPARE(lineEdit(form->EditB)->cursorPosition(), 1);
    }

    // What the toolkit itself draws is Czech too, whatever the locale the tests run in.
    void theEditMenuIsCzech()
    {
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
        QCOMPARE(window->text(QAccessible::Name), QString("Kvadratická rovnice"));
        const std::pair<TEdit*, QString> names[] = {{form->EditA, "koeficient a"}, {form->EditB, "koeficient b"},
            {form->EditC, "koeficient c"}, {form->EditX1, "kořen x₁"}, {form->EditX2, "kořen x₂"},
            {form->EditX1Re, "reálná část x₁"}, {form->EditX2Re, "reálná část x₂"},
            {form->EditX1Im, "imaginární část x₁"}, {form->EditX2Im, "imaginární část x₂"}};
        for (const auto& [edit, name] : names)
            QCOMPARE(QAccessible::queryAccessibleInterface(lineEdit(edit))->text(QAccessible::Name), name);
    }

    // Each control's font as the window was designed: "MS Sans Serif" at a pixel height, bold
    // or not (the form font is 11 pixels, regular).
    void fontsAsDesigned()
    {
        struct Font {
            const char* name;
            int height;
            bool bold;
        };
        const Font expected[] = {{"StaticText1", 16, true}, {"StaticText2", 16, true}, {"StaticText3", 16, true},
            {"StaticText4", 11, true}, {"EditA", 11, false}, {"EditB", 11, false}, {"EditC", 11, false},
            {"StaticText5", 13, true}, {"StaticText7", 16, true}, {"StaticText6", 16, true}, {"StaticText8", 11, false},
            {"StaticText9", 11, false}, {"StaticText10", 13, true}, {"StaticText11", 16, true},
            {"StaticText12", 16, true}, {"StaticText13", 11, false}, {"StaticText14", 11, false}, {"EditX1", 11, false},
            {"EditX2", 11, false}, {"EditX1Re", 11, false}, {"EditX2Re", 11, false}, {"StaticText15", 16, true},
            {"StaticText16", 16, true}, {"EditX2Im", 11, false}, {"EditX1Im", 11, false}};
        QCOMPARE(form->ControlCount(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const QWidget* w = QtWidget(form->ControlAt<TControl>(i));
            const QFont font = w->font();
            QCOMPARE(w->objectName(), QString(expected[i].name));
            QCOMPARE(font.family(), QString("MS Sans Serif"));
            QCOMPARE(font.pixelSize(), expected[i].height);
            QCOMPARE(font.bold(), expected[i].bold);
        }
    }
};

TAPPLICATION_TEST_MAIN(SolverWindowTest)

#include "solver_window_tests.moc"
