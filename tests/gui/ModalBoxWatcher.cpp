/*
 * A repeating timer looks for an active message box, which works even while the box's own nested
 * loop runs.
 */
#include "ModalBoxWatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

ModalBoxWatcher::ModalBoxWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
    timer_.start(5);
}

void ModalBoxWatcher::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The queued Return may still be waiting at the next tick; without the closing_ test the same
    // box would be recorded twice.
    if (box == nullptr || !box->isVisible() || box == closing_)
        return;
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    closing_ = box;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* key = new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QSpontaneKeyEvent::setSpontaneous(key);
        QCoreApplication::postEvent(box->windowHandle(), key);
    }
}
