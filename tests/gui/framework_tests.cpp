#include "GuiTest.h"

#include <string>

// The Qt backend's side of the framework's shared rules (tests/unit has the rules themselves).
class FrameworkTest : public QObject {
    Q_OBJECT

private slots:
    void titleOfThisProgram() { QCOMPARE(ToQString(Application->Title), QString("framework_tests")); }

    // Every byte of the window code page through Qt's strings and back.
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
