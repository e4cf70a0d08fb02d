#include "GuiTest.h"
#include "Throw.h"
#include "Unit1.h"

#include <QApplication>
#include <QStringList>

class DieWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QStringList rows() const { return {form->Label1->text(), form->Label2->text(), form->Label3->text()}; }

private slots:
    void init()
    {
        GeneratorSeed = 0;  // as at program start
        form = showForm<TForm1>();
    }
    void cleanup() { form.reset(); }

    void startsBlankWithTheFocusOnTheButton()
    {
        QCOMPARE(form->windowTitle(), QString("Hrací kostka"));
        QCOMPARE(form->Button1->text(), QString("Házej"));
        QCOMPARE(rows(), QStringList(3, QString()));
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QCOMPARE(form->Panel1->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void theFirstClickShowsFaceOne()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(rows(), QStringList({"", "   *   ", ""}));
    }

    void twelveThrowsFromTheKeyboard()
    {
        const QList<int> faces = {1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3};
        for (qsizetype i = 0; i < faces.size(); ++i) {
            QTest::keyClick(form->Button1, i % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
            const PipRow& expected = PipRowsOf(faces[i]);
            QCOMPARE(rows(),
                QStringList({QString::fromLatin1(expected.top.data(), expected.top.size()),
                    QString::fromLatin1(expected.middle.data(), expected.middle.size()),
                    QString::fromLatin1(expected.bottom.data(), expected.bottom.size())}));
        }
    }

    void labelsFitTheirRows()
    {
        QTest::keyClick(form->Button1, Qt::Key_Space);
        QTest::keyClick(form->Button1, Qt::Key_Space);
        QTest::keyClick(form->Button1, Qt::Key_Space);  // face 6: three full rows
        for (const TLabel* label : {form->Label1, form->Label2, form->Label3}) {
            QVERIFY(label->width() >= label->sizeHint().width());
            QCOMPARE(label->x(), 24);
            QVERIFY(label->geometry().right() < form->Panel1->width());
        }
    }
};

TAPPLICATION_TEST_MAIN(DieWindowTest)

#include "die_window_tests.moc"
