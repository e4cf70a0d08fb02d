#include "GuiTest.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace {

// Receives the event that marks the end of what was posted before it.
class Marker : public QObject {
public:
    bool reached = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        reached = true;
        return true;
    }
};

}  // namespace

void settle()
{
    QAbstractEventDispatcher& loop = *QAbstractEventDispatcher::instance();
    for (;;) {
        // Posted at the lowest priority, the marker comes after every event posted before it at a
        // higher one; what those post in turn comes after it.
        Marker marker;
        QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
        while (!marker.reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Then turns of the loop until one finds nothing to deliver (posted events, the window
        // system's); the timers that are due ran above.
        bool delivered = false;
        while (loop.processEvents(QEventLoop::X11ExcludeTimers))
            delivered = true;
        if (!delivered && !Application->Owner().events.Handlers().HasDeferred()
            && !Application->Native().app.holdsInput() && QApplication::activeModalWidget() == nullptr)
            return;
    }
}
