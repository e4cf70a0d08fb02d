// The input held for the forms in order while earlier input is caught up on, and delivered a
// little at a time, one turn of the loop after another.
#include "QtNative.h"

#include <QElapsedTimer>
#include <QWindow>

namespace {

// The input that reaches a form's widgets through its window, as the window system delivers it.
// (Qt asks whether a key is a shortcut as it arrives; the forms have no shortcuts.)
bool isWindowInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Input that took this long to deliver holds the input after it for a later turn of the loop.
constexpr qint64 kSlowInputMs = 50;
// A turn of the loop delivers held input until one event has taken about this long.
constexpr qint64 kTurnMs = 10;

bool isFormWindowHandle(const QObject* receiver)
{
    if (!receiver->isWindowType())
        return false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == receiver)
            return IsFormWindow(widget);
    }
    return false;
}

bool isFormWidget(const QObject* receiver)
{
    return receiver->isWidgetType() && IsFormWindow(static_cast<const QWidget*>(receiver)->window());
}

}  // namespace

InputPacingApplication::InputPacingApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // A zero timer: it fires on the loop's next turn.
    nextTurn_.setSingleShot(true);
    nextTurn_.setInterval(0);
    connect(&nextTurn_, &QTimer::timeout, this, [this] {
        // What was posted while the last input was delivered and drawn goes first (assistive
        // technology's requests come so): Qt runs timers beside posted events, not after them.
        QCoreApplication::sendPostedEvents();
        deliverHeld();
    });
}

bool InputPacingApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (isWindowInput(type) && isFormWindowHandle(receiver)) {
        if (held_.empty() && !lastWasSlow_)
            return deliverTimed(receiver, event);
        hold(receiver, *event);
        return true;
    }
    // An input method's text goes to the focused widget straight; behind held keys, it waits too.
    if (type == QEvent::InputMethod && !held_.empty() && isFormWidget(receiver)) {
        hold(receiver, *event);
        return true;
    }
    // A drop is answered at once (its data lasts as long as the drag): what came before goes first.
    if (type == QEvent::Drop && isFormWindowHandle(receiver)) {
        while (!held_.empty())
            deliverHeld();
    }
    return QApplication::notify(receiver, event);
}

bool InputPacingApplication::deliverTimed(QObject* receiver, QEvent* event)
{
    QElapsedTimer took;
    took.start();
    const bool handled = QApplication::notify(receiver, event);
    lastWasSlow_ = took.elapsed() >= kSlowInputMs;
    return handled;
}

void InputPacingApplication::hold(QObject* receiver, QEvent& event)
{
    held_.push_back({receiver, std::unique_ptr<QEvent>(event.clone())});
    event.accept();
    if (!nextTurn_.isActive())
        nextTurn_.start();
}

void InputPacingApplication::deliverHeld()
{
    QElapsedTimer turn;
    turn.start();
    while (!held_.empty()) {
        Held next = std::move(held_.front());
        held_.pop_front();
        // Armed before the delivery: a fault box's loop within it goes on with the rest, and the
        // gate gives them to the box as before.
        if (!held_.empty() && !nextTurn_.isActive())
            nextTurn_.start();
        if (next.receiver != nullptr)  // a widget or window destroyed meanwhile takes nothing
            deliverTimed(next.receiver, next.event.get());
        if (turn.elapsed() >= kTurnMs)
            break;
    }
}
