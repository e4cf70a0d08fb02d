#include "TApplication.h"

#include <QDir>
#include <QFont>
#include <QMessageBox>

#include <stdexcept>

TApplication* Application = nullptr;

namespace {

// Debian has no MS Sans Serif; Liberation Sans draws at the same pixel heights.
void substituteFonts() { QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Helvetica"}); }

}  // namespace

QString ApplicationTitleFromPath(const QString& executablePath)
{
    const QString name = QDir::toNativeSeparators(executablePath).section(QDir::separator(), -1).section('.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString FaultBoxText(const QString& message)
{
    return !message.isEmpty() && message.back() > QChar('.') ? message + '.' : message;
}

TApplication::TApplication(int& argc, char** argv)
    : app_(argc, argv)
    , Title(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()))
{
    substituteFonts();
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    Application = nullptr;
}

int TApplication::Run()
{
    if (forms_.empty())
        return 0;
    forms_.front()->show();
    return QApplication::exec();
}

void TApplication::Dispatch(const std::function<void(QObject*)>& handler, QObject* sender)
{
    try {
        handler(sender);
    } catch (const std::exception& fault) {
        ShowException(fault);
    } catch (...) {
        // Nothing may unwind into Qt's event dispatch.
        ShowException(std::runtime_error("Exception"));
    }
}

void TApplication::ShowException(const std::exception& fault)
{
    QMessageBox box(QMessageBox::Critical, Title, FaultBoxText(QString::fromUtf8(fault.what())), QMessageBox::Ok,
        QApplication::activeWindow());
    box.exec();
}
