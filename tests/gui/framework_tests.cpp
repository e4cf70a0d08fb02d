#include "GuiTest.h"

class FrameworkTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("solver") << "/usr/bin/Tesmira_Pro"
                                << "Tesmira_pro";
        QTest::newRow("die") << "/home/user/build/Dormel"
                             << "Dormel";
        QTest::newRow("cut at the first dot") << "/opt/TESMIRA.PRO.EXE"
                                              << "Tesmira";
        QTest::newRow("dot in a folder") << "/opt/v1.2/Dormel"
                                         << "Dormel";
        QTest::newRow("Czech letters") << "/opt/ŽLUŤOUČKÝ"
                                       << "Žluťoučký";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromPath(path), title);
    }

    void faultBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "Floating point division by zero"
                                << "Floating point division by zero.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("sorts before the full stop") << "Stop!"
                                                    << "Stop!";
        QTest::newRow("empty") << ""
                               << "";
    }
    void faultBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(FaultBoxText(message), text);
    }

    void titleOfThisProgram() { QCOMPARE(Application->Title, QString("framework_tests")); }
};

TAPPLICATION_TEST_MAIN(FrameworkTest)

#include "framework_tests.moc"
