/*
 * Polls from a 5 ms timer, which still fires in a modal box's own event loop, so a box is recorded
 * and closed while the code that opened it waits.
 */
#include "ModalBoxWatcher.h"

#include <QApplication>
#include <QTest>

ModalBoxWatcher::ModalBoxWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
    timer_.start(5);
}

void ModalBoxWatcher::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    QTest::keyClick(box, Qt::Key_Return);
}
