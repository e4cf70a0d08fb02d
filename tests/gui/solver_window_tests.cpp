#include "GuiTest.h"
#include "ModalBoxWatcher.h"
#include "Tesmira_Unit.h"

#include <QApplication>
#include <QStringList>

namespace {

constexpr auto kInvalid = "Invalid floating point operation.";

}  // namespace

class SolverWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QStringList results() const
    {
        return {form->EditX1->text(), form->EditX2->text(), form->EditX1Re->text(), form->EditX2Re->text(),
            form->EditX1Im->text(), form->EditX2Im->text()};
    }
    // What a window manager does once a modal box has closed; the offscreen platform does not.
    void reactivate()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void clearField(TEdit* edit)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
    }

private slots:
    void init() { form = showForm<TForm1>(); }
    void cleanup() { form.reset(); }

    void startsWithTheCoefficientsAndNoResults()
    {
        QCOMPARE(form->windowTitle(), QString("Kvadratická rovnice"));
        QCOMPARE(form->EditA->text(), QString("1"));
        QCOMPARE(form->EditB->text(), QString("5"));
        QCOMPARE(form->EditC->text(), QString("6"));
        QCOMPARE(results(), QStringList(6, QString()));
        QCOMPARE(QApplication::focusWidget(), form->EditA);
        QCOMPARE(form->EditA->selectedText(), QString("1"));
    }

    void leavingAFieldShowsTheRealRoots()
    {
        QTest::keyClick(form->EditA, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->EditB);
        QTRY_COMPARE(form->EditX1->text(), QString("-2.00"));
        QCOMPARE(results(), QStringList({"-2.00", "-3.00", "", "", "", ""}));
        QCOMPARE(form->EditB->selectedText(), QString("5"));
    }

    void typingRecomputesAtOnce()
    {
        QTest::keyClicks(form->EditA, "2");  // replaces the selected "1"
        QCOMPARE(results(), QStringList({"", "", "-1.25", "-1.25", " 1.20", " 1.20"}));
        QTest::keyClick(form->EditA, Qt::Key_Backspace);
        QTest::keyClicks(form->EditA, "1");
        QCOMPARE(results(), QStringList({"-2.00", "-3.00", "", "", "", ""}));
    }

    void aFaultShowsTheBoxAndLeavesTheFields()
    {
        QTest::keyClicks(form->EditA, "2");
        const QStringList before = results();
        clearField(form->EditA);
        QCOMPARE(results(), before);

        ModalBoxWatcher watcher;
        QTest::keyClicks(form->EditA, "0");
        QCOMPARE(watcher.boxes().size(), 1);
        const ModalBoxWatcher::Box box = watcher.boxes().front();
        QCOMPARE(box.text, QString(kInvalid));
        QCOMPARE(box.title, Application->Title);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(results(), before);
        QCOMPARE(form->EditA->text(), QString("0"));

        // Every further change or exit that still faults shows the box again.
        QTest::keyClicks(form->EditA, ".");
        QCOMPARE(watcher.boxes().size(), 2);
        reactivate();
        QCOMPARE(QApplication::focusWidget(), form->EditA);  // back, and no OnExit on the way
        QCOMPARE(watcher.boxes().size(), 2);
        QTest::keyClick(form->EditA, Qt::Key_Tab);
        QTRY_COMPARE(watcher.boxes().size(), 3);
        QCOMPARE(results(), before);
    }

    void divisionByZeroEndsWithAFullStop()
    {
        ModalBoxWatcher watcher;
        form->EditB->setText("-5");
        form->EditA->setText("0");
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes().front().text, QString("Floating point division by zero."));
    }

    void aSignAloneChangesNothing()
    {
        QTest::keyClick(form->EditA, Qt::Key_Tab);
        QTRY_COMPARE(form->EditX1->text(), QString("-2.00"));
        clearField(form->EditC);
        QTest::keyClicks(form->EditC, "-");
        QCOMPARE(results(), QStringList({"-2.00", "-3.00", "", "", "", ""}));
        QTest::keyClicks(form->EditC, ".");  // "-." reads as -0
        QCOMPARE(results(), QStringList({" 0.00", "-5.00", "", "", "", ""}));
    }

    void tabRunsThroughTheEditFields()
    {
        QStringList order;
        for (int i = 0; i < 10; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order,
            QStringList({"EditA", "EditB", "EditC", "EditX1", "EditX2", "EditX1Re", "EditX2Re", "EditX2Im", "EditX1Im",
                "EditA"}));
    }

    void textTypedIntoAResultFieldStaysUntilTheNextUpdate()
    {
        form->EditX1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form->EditX1, "mine");
        QTest::keyClick(form->EditX1, Qt::Key_Tab);
        QCOMPARE(form->EditX1->text(), QString("mine"));
        form->EditA->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form->EditA, "1");
        QCOMPARE(form->EditX1->text(), QString("-2.00"));
    }

    void aClickPlacesTheCaretAndLeavingByMouseRecomputes()
    {
        QTest::mouseClick(form->EditB, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->EditB);
        QCOMPARE(form->EditB->selectedText(), QString());
        QTRY_COMPARE(form->EditX1->text(), QString("-2.00"));  // EditA was left by the click
    }
};

TAPPLICATION_TEST_MAIN(SolverWindowTest)

#include "solver_window_tests.moc"
