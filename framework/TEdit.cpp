#include "TEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMetaObject>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool TEdit::bindEvent(QByteArrayView event, Fire fire)
{
    if (event == "OnChange") {
        connect(this, &QLineEdit::textChanged, this, [fire] { fire(); });
        return true;
    }
    if (event == "OnExit") {
        onExit_ = std::move(fire);
        return true;
    }
    return false;
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // By now the application's focus widget is the one that takes the focus.
    const QWidget* next = QApplication::focusWidget();
    const bool movedWithinWindow = next != nullptr && next != this && next->window() == window()
        && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    // Run the handler once the focus change is complete: it may open a modal box.
    if (movedWithinWindow && onExit_)
        QMetaObject::invokeMethod(this, onExit_, Qt::QueuedConnection);
}
