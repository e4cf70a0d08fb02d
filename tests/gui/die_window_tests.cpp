/*
 * Throws the die through the window's button, by mouse and by keyboard, and compares the three
 * label captions and the accessible texts with tables of faces. A new form and a seed of 0 precede
 * each test, which fixes the sequence of throws: 1, 1, 6 and so on. The throwing tests count on
 * that sequence. The rest check the blank start, the keys that must not throw, the colours and the
 * fonts.
 */
#include "GuiTest.h"
#include "Throw.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// The faces' rows as the window shows them: top, middle, bottom.
const QStringList kFace[] = {
    {},
    {"", "   *   ", ""},
    {"*", "", "      *"},
    {"*", "   *   ", "      *"},
    {"*     *", "  ", "*     *"},
    {"*     *", "   * ", "*     *"},
    {"*     *", "*     *", "*     *"},
};
const QStringList kFaceName = {"", "jednička", "dvojka", "trojka", "čtyřka", "pětka", "šestka"};

}  // namespace

class DieWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QStringList rows() const
    {
        return {
            ToQString(form->Label1->Caption()), ToQString(form->Label2->Caption()), ToQString(form->Label3->Caption())};
    }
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

    void startsBlankWithTheFocusOnTheButton()
    {
        QCOMPARE(QtWindow(*form)->windowTitle(), QString("Hrací kostka"));
        QCOMPARE(ToQString(form->Button1->Caption()), QString("Házej"));
        QCOMPARE(rows(), QStringList(3, QString()));
        QCOMPARE(focusedName(), QString("Button1"));
        QCOMPARE(QtWidget(*form->Panel1)->accessibleName(), QString("bez hodu"));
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

    void theFirstClickShowsFaceOne()
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(rows(), kFace[1]);
    }

    // Space, Enter and keypad Enter each throw; the twelve faces are the same in every run.
    void twelveThrowsFromTheKeyboard()
    {
        const int faces[] = {1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3};
        for (std::size_t i = 0; i < std::size(faces); ++i) {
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
            // Two equal faces in a row look the same, so a key that threw nothing shows up later:
            // if Enter at i = 1 were ignored, the rows would still match face 1, but the next key
            // would then bring the second 1 where the table has 6.
            QCOMPARE(rows(), kFace[faces[i]]);
            QCOMPARE(QtWidget(*form->Panel1)->accessibleName(), kFaceName[faces[i]]);
            QCOMPARE(button()->accessibleDescription(), "Padla " + kFaceName[faces[i]]);
        }
    }

    void noOtherKeyThrows_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier);
        // The keypad modifier stays in this row because the keypad's own Enter carries it; Shift
        // is the only difference from the key that throws.
        QTest::newRow("Shift+keypad Enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier);
        QTest::newRow("Shift+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Select") << Qt::Key_Select << Qt::KeyboardModifiers();
        QTest::newRow("a letter") << Qt::Key_H << Qt::KeyboardModifiers();
    }
    void noOtherKeyThrows()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QTest::keyClick(button(), key, modifiers);
        QCOMPARE(rows(), QStringList(3, QString()));
        // Blank rows alone would not show that a number had been drawn; an unchanged seed does.
        QCOMPARE(GeneratorSeed, 0U);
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
        struct Font {
            const char* name;
            int height;
        };
        const Font expected[] = {{"Button1", 16}, {"Panel1", 11}, {"Label1", 23}, {"Label2", 23}, {"Label3", 23}};
        // Compared first, because a failed QCOMPARE leaves the function and the loop then never
        // asks for a control past the end. Entry i must describe control i, so the order of the
        // table matters.
        QCOMPARE(form->ControlCount(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const QWidget* w = QtWidget(form->ControlAt<TControl>(i));
            QCOMPARE(w->objectName(), QString(expected[i].name));
            QCOMPARE(w->font().family(), QString("MS Sans Serif"));
            // pixelSize() is -1 for a font set in points, so this also checks the unit.
            QCOMPARE(w->font().pixelSize(), expected[i].height);
            QVERIFY(!w->font().bold());
        }
    }
};

TAPPLICATION_TEST_MAIN(DieWindowTest)

#include "die_window_tests.moc"
