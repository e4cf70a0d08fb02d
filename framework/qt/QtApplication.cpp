// The application over QApplication: the font fallbacks and Qt's Czech texts, the loop, posted
// work, the fault box, the gate that lets input reach a form only after the work an earlier
// event left behind, and the input held in order while earlier input is caught up on.
#include "Backend.h"
#include "Fonts.h"
#include "QtNative.h"
#include "TApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QWindow>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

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

// Input on its way to a form's widget passes TApplication::InputMayPass first.
class InputGate : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isInput(event->type()) || !receiver->isWidgetType() || Application == nullptr)
            return false;
        const QWidget* window = static_cast<QWidget*>(receiver)->window();
        return IsFormWindow(window) && !Application->InputMayPass();
    }
};

}  // namespace

FormApplication::FormApplication(int& argc, char** argv)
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

bool FormApplication::notify(QObject* receiver, QEvent* event)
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

bool FormApplication::deliverTimed(QObject* receiver, QEvent* event)
{
    QElapsedTimer took;
    took.start();
    const bool handled = QApplication::notify(receiver, event);
    lastWasSlow_ = took.elapsed() >= kSlowInputMs;
    return handled;
}

void FormApplication::hold(QObject* receiver, QEvent& event)
{
    held_.push_back({receiver, std::unique_ptr<QEvent>(event.clone())});
    event.accept();
    if (!nextTurn_.isActive())
        nextTurn_.start();
}

void FormApplication::deliverHeld()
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

NativeApplication::NativeApplication(int& argc, char** argv)
    : app(argc, argv)
{
    for (const FontFallback& font : FontFallbacks()) {
        QStringList faces;
        for (std::string_view face : font.fallbacks)
            faces << ToQString(face);
        QFont::insertSubstitutions(ToQString(font.family), faces);
    }
    // What Qt itself draws (an edit field's context menu) is Czech, as the windows are,
    // whatever the user's locale. Without the translation it stays English.
    if (translator.load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    static InputGate gate;
    app.installEventFilter(&gate);
}

namespace backend {

NativePtr<NativeApplication> CreateApplication(int& argc, char** argv)
{
    return NativePtr<NativeApplication>(new NativeApplication(argc, argv));
}

std::string ExecutablePath(const NativeApplication&)
{
    return FromQString(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void SetDesktopFileName(NativeApplication&, std::string_view id) { QGuiApplication::setDesktopFileName(ToQString(id)); }

int RunLoop(NativeApplication&) { return QApplication::exec(); }

void Post(NativeApplication& app, std::function<void()> work)
{
    QMetaObject::invokeMethod(&app.app, std::move(work), Qt::QueuedConnection);
}

void ShowFaultBox(NativeApplication&, NativeForm* owner, std::string_view caption, std::string_view text,
    std::function<void()> closed)
{
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok,
        owner != nullptr ? owner->widget() : nullptr);
    // As on Windows the message takes no focus, so Space still presses OK after a click on it.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setFocusPolicy(Qt::NoFocus);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    closed();
}

TControl* FocusedControl(const NativeApplication&) { return ControlOf(QApplication::focusWidget()); }

}  // namespace backend

void NativeDeleter::operator()(NativeApplication* native) const { delete native; }
void NativeDeleter::operator()(NativeForm* native) const { delete native; }
void NativeDeleter::operator()(NativeControl* native) const { delete native; }
