// The solver's window built directly in code with plain Qt Widgets, for comparing start-up.
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTranslator>
#include <QWidget>

namespace {

// One child widget: a line edit if edit is set, otherwise a label. The text is UTF-8.
struct Control {
    bool edit;
    int x, y, w, h;
    const char* text;
    int pixels;  // 0: the window's font
};

// The order matters: a later sibling lies above an earlier one, so the edits at x = 240 follow the
// wide labels at x = 224 that they overlap. The Tab key also visits the edits in this order.
const Control kControls[] = {
    {false, 104, 24, 35, 24, "x  +", 16},
    {false, 184, 24, 25, 24, "x+", 16},
    {false, 248, 24, 26, 24, "=0", 16},
    {false, 112, 24, 12, 17, "2", 11},
    {true, 56, 24, 41, 21, "1", 0},
    {true, 136, 24, 41, 21, "5", 0},
    {true, 208, 24, 41, 21, "6", 0},
    {false, 8, 72, 106, 20, "Reálné kořeny", 13},
    {false, 8, 120, 40, 24, "x   =", 16},
    {false, 8, 96, 40, 24, "x   =", 16},
    {false, 16, 104, 10, 17, "1", 0},
    {false, 16, 128, 10, 17, "2", 0},
    {false, 136, 72, 127, 20, "Komplexní kořeny", 13},
    {false, 128, 120, 40, 24, "x   =", 16},
    {false, 128, 96, 40, 24, "x   =", 16},
    {false, 136, 104, 10, 17, "1", 0},
    {false, 136, 128, 10, 17, "2", 0},
    {true, 48, 96, 57, 21, "", 0},
    {true, 48, 120, 57, 21, "", 0},
    {true, 168, 96, 49, 21, "", 0},
    {true, 168, 120, 49, 21, "", 0},
    {false, 224, 96, 106, 24, "+                 i", 16},
    {false, 224, 120, 102, 24, "-                 i", 16},
    {true, 240, 120, 57, 21, "", 0},
    {true, 240, 96, 57, 21, "", 0},
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans"});
    QWidget window;
    window.setWindowTitle("Kvadratická rovnice");
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    window.setFont(font);
    window.setGeometry(363, 150, 345, 177);
    for (const Control& s : kControls) {
        // The cast gives both branches of the conditional a common type, since QLineEdit* and
        // QLabel* do not convert to each other.
        QWidget* w = s.edit ? static_cast<QWidget*>(new QLineEdit(QString::fromUtf8(s.text), &window))
                            : new QLabel(QString::fromUtf8(s.text), &window);
        w->setGeometry(s.x, s.y, s.w, s.h);
        // Only controls with a size of their own become bold. The others inherit the window's
        // 11-pixel font.
        if (s.pixels != 0) {
            QFont f("MS Sans Serif");
            f.setPixelSize(s.pixels);
            f.setBold(true);
            w->setFont(f);
        }
        // The cast yields null for a label, which then shrinks or grows to its text. This has to
        // follow setFont, as the fitting size depends on the font, and it replaces the width and
        // height from the table.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            QObject::connect(edit, &QLineEdit::textChanged, [] {});
        else
            w->adjustSize();
    }
    window.show();
    return app.exec();
}
