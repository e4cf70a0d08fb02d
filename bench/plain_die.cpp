// The die's window built directly in code with plain Qt Widgets, for comparing start-up.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    // Loads the Czech texts of Qt itself. A missing file is no error: the window then starts
    // without them.
    if (translator.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans"});
    QWidget window;
    window.setWindowTitle("Hrací kostka");
    QFont font("MS Sans Serif");
    // A size in pixels, like the fixed geometry, does not change with the screen's resolution in
    // dots per inch.
    font.setPixelSize(11);
    window.setFont(font);
    window.setGeometry(196, 108, 194, 248);
    // The window owns the button as its parent and deletes it, so no delete appears here. The same
    // holds for the panel and its labels.
    auto* button = new QPushButton(QString::fromUtf8("Házej"), &window);
    button->setGeometry(8, 8, 129, 33);
    QFont buttonFont("MS Sans Serif");
    buttonFont.setPixelSize(16);
    button->setFont(buttonFont);
    QObject::connect(button, &QPushButton::clicked, [] {});
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 56, 129, 137);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    // Without this the panel would not paint its own background, and the white set in the palette
    // would not show.
    panel->setAutoFillBackground(true);
    QFont rowFont("MS Sans Serif");
    rowFont.setPixelSize(23);
    for (int top : {8, 48, 88}) {
        auto* label = new QLabel(panel);
        label->setGeometry(24, top, 6, 29);
        label->setFont(rowFont);
    }
    window.show();
    button->setFocus();
    return app.exec();
}
