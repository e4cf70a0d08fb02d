// TApplication over QApplication: the message loop, the title from the executable's path, and
// the fault box.
#include "QtNative.h"
#include "TApplication.h"

#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>

NativeApplication::NativeApplication(int& argc, char** argv)
    : app(argc, argv)
{
    // Debian has no MS Sans Serif; Liberation Sans draws at the same pixel heights.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Helvetica"});
    // What Qt itself draws (an edit field's context menu) is Czech, as the windows are,
    // whatever the user's locale. Without the translation it stays English.
    if (translator.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

TApplication::TApplication(int& argc, char** argv)
    : native_(std::make_unique<NativeApplication>(argc, argv))
    , Title(ApplicationTitleFromPath(FromQString(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))))
{
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    Application = nullptr;
}

void TApplication::SetDesktopFileName(std::string_view id) { QGuiApplication::setDesktopFileName(ToQString(id)); }

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->Show();
    return QApplication::exec();
}

void TApplication::ShowException(const std::exception& fault)
{
    // Without a window manager nobody gives the focus back once the box has closed.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QWidget* window = focused ? focused->window() : QApplication::activeWindow();
    QMessageBox box(
        QMessageBox::Critical, ToQString(Title), ToQString(FaultBoxText(fault.what())), QMessageBox::Ok, window);
    box.exec();
    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}
