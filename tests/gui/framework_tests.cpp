/*
 * Checks the framework's text rules without a form: the application title made from a program
 * path, the wording of a fault box, and the conversion between QString and the one-byte strings of
 * the window code page. The first two are tables of input and expected output that pass through
 * FromQString and ToQString, so they rely on the conversion that the last tests check.
 */
#include "GuiTest.h"
#include "WindowText.h"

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
        // The folders have to go before the cut at the dot; the other way round, the dot of "v1.2"
        // would end the title.
        QTest::newRow("dot in a folder") << "/opt/v1.2/Dormel"
                                         << "Dormel";
        QTest::newRow("Windows path") << "C:\\Program Files\\Tesmira\\Tesmira_Pro.exe"
                                      << "Tesmira_pro";
        QTest::newRow("Czech letters") << "/opt/ŽLUŤOUČKÝ KŮŇ"
                                       << "Žluťoučký kůň";
        QTest::newRow("Polish and Slovak letters") << "/opt/ĄĽŁŚŹŻ"
                                                   << "Ąľłśźż";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ToQString(ApplicationTitleFromPath(FromQString(path))), title);
    }

    void faultBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "Floating point division by zero"
                                << "Floating point division by zero.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        // "!" is 33 and "." is 46, so a last character that sorts below the full stop gets none
        // added, while a letter does.
        QTest::newRow("sorts before the full stop") << "Stop!"
                                                    << "Stop!";
        // This letter is a single byte above 0x7F in the code page. Taken as a signed char it
        // would be negative, sort below "." and go without its full stop.
        QTest::newRow("a letter above ASCII") << "Chyba č"
                                              << "Chyba č.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void faultBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ToQString(FaultBoxText(FromQString(message))), text);
    }

    void titleOfThisProgram() { QCOMPARE(ToQString(Application->Title), QString("framework_tests")); }

    // One byte per character in the window code page, both ways.
    void windowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << "x  +" << QByteArray("x  +");
        // The literal is split after \xF8 because the "e" that follows is a hex digit and would be
        // read as part of the escape.
        QTest::newRow("Czech") << "Reálné kořeny"
                               << QByteArray("Re\xE1ln\xE9 ko\xF8"
                                             "eny");
        QTest::newRow("caption") << "Házej" << QByteArray("H\xE1zej");
        QTest::newRow("euro and quotes") << "€„“" << QByteArray("\x80\x84\x93");
        // The last character takes two UTF-16 units but must give one "?", not two.
        QTest::newRow("outside the code page") << "x₁ 😀" << QByteArray("x? ?");
    }
    void windowText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(FromQString(text)), bytes);
        // A "?" that replaced a character cannot be turned back, so only the rows without one are
        // checked in reverse.
        if (!bytes.contains('?'))
            QCOMPARE(ToQString(bytes.toStdString()), text);
    }

    void everyByteSurvivesARoundTrip()
    {
        // Zero is left out; the other 255 values must all come back, whether or not the code page
        // gives them a character.
        std::string all;
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        QCOMPARE(FromQString(ToQString(all)), all);
    }
};

TAPPLICATION_TEST_MAIN(FrameworkTest)

#include "framework_tests.moc"
