// The application over QApplication: the font fallbacks and Qt's Czech texts, the loop, posted
// work, the fault box, and the gate that lets input reach a form only after the work an earlier
// event left behind.
#include "Backend.h"
#include "Fonts.h"
#include "QtNative.h"
#include "TForm.h"

#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QWindow>

namespace {

FocusCause causeOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return FocusCause::Keyboard;
    case Qt::MouseFocusReason:
        return FocusCause::Mouse;
    case Qt::ActiveWindowFocusReason:
        return FocusCause::Activation;
    case Qt::PopupFocusReason:
        return FocusCause::Popup;
    default:
        return FocusCause::Other;
    }
}

// The focus's moves between the controls, with Qt's reason for each. As a control loses the
// focus, the application's focus widget is already the one that takes it; the move to another
// control is reported as that one gets it.
void reportFocus(QObject* receiver, const QFocusEvent& event)
{
    TControl* control = ControlOf(receiver);
    if (control == nullptr)
        return;
    if (event.type() == QEvent::FocusIn) {
        control->Events().FocusOn(*control, causeOf(event.reason()));
        return;
    }
    const TControl* next = ControlOf(QApplication::focusWidget());
    // A popup takes the focus without a new focus widget.
    if (next == nullptr || next == control)
        control->Events().FocusOnNothing();
}

// Input on its way to a form's widget passes its form's gate first; the focus's moves are
// reported as they pass.
class InputGate : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            reportFocus(receiver, static_cast<const QFocusEvent&>(*event));
            return false;
        }
        const std::optional<InputKind> input = GatedInput(*event);
        if (!input || !receiver->isWidgetType())
            return false;
        const TForm* form = FormOf(static_cast<QWidget*>(receiver)->window());
        return form != nullptr && !form->Events().InputMayPass(*input);
    }
};

}  // namespace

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
    inputGate = std::make_unique<InputGate>();
    app.installEventFilter(inputGate.get());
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

}  // namespace backend

void NativeDeleter::operator()(NativeApplication* native) const { delete native; }
void NativeDeleter::operator()(NativeForm* native) const { delete native; }
void NativeDeleter::operator()(NativeControl* native) const { delete native; }
