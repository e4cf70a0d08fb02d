// The Qt backend's side of Dormel's form: what assistive technology reads for the panel and the
// button, the panel's colours, the labels' sizes and the fonts (DieCases.cpp has the rest, on
// every backend).
#include "Expected.h"
#include "GuiTest.h"
#include "Throw.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

class DieWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QPushButton* button() const { return QtWidgetAs<QPushButton>(*form->Button1); }

private slots:
    // QTest runs this before each test function and each data row. The seed is a global that
    // outlives the form, so without the reset a test would go on from the throws of the one before
    // it.
    void init()
    {
        GeneratorSeed = 0;  // as at program start
        form = showForm<TForm1>();
    }
    void cleanup() { form.reset(); }

    void thePanelIsNamedBeforeTheFirstThrow()
    {
        QCOMPARE(QtWidget(*form->Panel1)->accessibleName(), QString::fromUtf8(expected::kNoThrowName));
    }

    // The panel is white in every theme, so its rows are black in every theme.
    void thePanelIsWhiteWithBlackRows()
    {
        const QWidget* panel = QtWidget(*form->Panel1);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
        // A child widget fills itself with its palette's Window colour only when this is set, so
        // the colour check above is not enough by itself.
        QVERIFY(panel->autoFillBackground());
        for (const TLabel* label : {form->Label1, form->Label2, form->Label3})
            QCOMPARE(QtWidget(*label)->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Each throw from the keyboard (Space, Enter and keypad Enter) names the panel after its face
    // and describes the button with it.
    void eachThrowNamesThePanelAndDescribesTheButton()
    {
        for (int i = 0; i < 12; ++i) {
            switch (i % 3) {
            case 0:
                QTest::keyClick(button(), Qt::Key_Space);
                break;
            case 1:
                QTest::keyClick(button(), Qt::Key_Return);
                break;
            default:
                QTest::keyClick(button(), Qt::Key_Enter, Qt::KeypadModifier);
            }
            const QString name = QString::fromUtf8(expected::kFaceNames[expected::kThrows[i] - 1]);
            QCOMPARE(QtWidget(*form->Panel1)->accessibleName(), name);
            QCOMPARE(button()->accessibleDescription(), "Padla " + name);
        }
    }

    // Assistive technology's press action presses the button each time, as a click does, however
    // soon the next comes.
    void theAccessiblePressActionPressesEachTime_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("once") << 1;
        QTest::newRow("twice in a row") << 2;
    }
    void theAccessiblePressActionPressesEachTime()
    {
        QFETCH(int, presses);
        int pressed = 0;
        form->Button1->Bind(TControl::Event::Click, [&pressed](TObject*) { ++pressed; });
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button())->actionInterface();
        QVERIFY(actions != nullptr);
        for (int i = 0; i < presses; ++i)
            actions->doAction(QAccessibleActionInterface::pressAction());
        // Qt's action clicks once the button has been shown down a while.
        QTRY_VERIFY(!button()->isDown());
        settle();
        if (presses > 1)
            QEXPECT_FAIL("twice in a row", "Qt's press action restarts its delay and clicks once", Continue);
        QCOMPARE(pressed, presses);
    }

    void labelsFitTheirRows()
    {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(button(), Qt::Key_Space);  // the third throw is face 6: three full rows
        for (const TLabel* label : {form->Label1, form->Label2, form->Label3}) {
            const QWidget* w = QtWidget(*label);
            QVERIFY(w->width() >= w->sizeHint().width());
            QCOMPARE(w->x(), 24);
            // right() is x + width - 1, the last pixel column inside the label: at x = 24 and 76
            // wide it is 99, which still fits a panel 100 wide.
            QVERIFY(w->geometry().right() < QtWidget(*form->Panel1)->width());
        }
    }

    void fontsAsDesigned()
    {
        QCOMPARE(form->ControlCount(), std::size(expected::kDieControls));
        for (std::size_t i = 0; i < std::size(expected::kDieControls); ++i) {
            const expected::Control& control = expected::kDieControls[i];
            const QWidget* w = QtWidget(form->ControlAt<TControl>(i));
            QCOMPARE(w->objectName(), QString::fromUtf8(control.name));
            QCOMPARE(w->font().family(), QString::fromUtf8(expected::kFontFamily));
            QCOMPARE(w->font().pixelSize(), control.fontHeight);
            QCOMPARE(w->font().bold(), control.bold);
        }
    }
};

TAPPLICATION_TEST_MAIN(DieWindowTest)

#include "die_window_tests.moc"
