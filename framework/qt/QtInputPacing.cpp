// The input held for the forms in order while earlier input is caught up on, and delivered a
// little at a time, one turn of the loop after another.
#include "QtNative.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>

namespace {

struct QtInput {
    QEvent::Type type;
    std::optional<InputKind> gated;  // what the gate takes it for, if it sees it
    bool throughWindow;  // it comes through the form's window, in the window system's order
};

// (Qt asks whether a key is a shortcut as it arrives; the forms have no shortcuts.)
constexpr QtInput kQtInput[] = {
    {QEvent::KeyPress, InputKind::Key, true},
    {QEvent::KeyRelease, std::nullopt, true},
    {QEvent::MouseButtonPress, InputKind::PointerPress, true},
    {QEvent::MouseButtonDblClick, InputKind::PointerPress, true},
    {QEvent::MouseButtonRelease, std::nullopt, true},
    {QEvent::MouseMove, std::nullopt, true},
    {QEvent::Wheel, std::nullopt, true},
    // Sent to the focused widget straight; held only behind held keys.
    {QEvent::InputMethod, InputKind::Text, false},
    // Answered at once, while the drag's data lasts: what was held before it goes first.
    {QEvent::Drop, InputKind::Text, false},
};

const QtInput* qtInput(QEvent::Type type)
{
    for (const QtInput& input : kQtInput)
        if (input.type == type)
            return &input;
    return nullptr;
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

std::optional<InputKind> GatedInput(const QEvent& event)
{
    const QtInput* input = qtInput(event.type());
    if (input == nullptr || !input->gated)
        return std::nullopt;
    if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return InputKind::NavigationKey;
    }
    return input->gated;
}

bool IsWindowInput(QEvent::Type type)
{
    const QtInput* input = qtInput(type);
    return input != nullptr && input->throughWindow;
}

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
    if (IsWindowInput(type) && isFormWindowHandle(receiver)) {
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
