#include "TButton.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
}

bool TButton::bindEvent(QByteArrayView event, Fire fire)
{
    if (event != "OnClick")
        return false;
    connect(this, &QAbstractButton::clicked, this, [fire] { fire(); });
    return true;
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog Qt clicks a button only with Space; Enter clicks it here too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
