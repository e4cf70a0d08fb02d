#pragma once

// The Qt 6 Widgets backend (Linux): each control owns one Qt widget, the form one top-level
// widget, the application the QApplication.
//
// Implements:
//   edit over QLineEdit: no length limit, the line-break rule on every path (keys, context menu,
//     middle button, drop, input method, assistive technology), a bounded undo history
//   static text and label over one QLabel creator; button over QPushButton (its own Space kept,
//     its keys by the shared rule); panel over a raised QFrame that keeps its colour
//   the focus's moves with Qt's focus reasons; Tab in the table's order by Qt's own chain
//   the fault box as a QMessageBox; posted work through the event loop
//   the input gate as an application event filter; input held and paced while earlier input is
//     slow (QtInputPacing.cpp)
//   accessible names, descriptions and an accessible text whose lookups always return
//     (QtAccessibleEdit.cpp)
//   the desktop file name; the font fallbacks as Qt substitutions; Qt's texts in Czech
// Lacks:
//   the window's outer size before a window manager reports its frame (the client area is sized
//     until then)
//   a place on the screen under Wayland, where a program cannot place its windows

#include "FocusRules.h"
#include "FormDescription.h"
#include "Native.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TControl;
class TForm;

// The one bridge between the framework's 8-bit texts and Qt's strings.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
QString FromUtf8(std::u8string_view text);
std::u16string_view Utf16Of(const QString& text);

class NativeControl {
public:
    // Gives the widget the control's design: its name, geometry, font, accessible name, and the
    // focus only for a class that takes it.
    NativeControl(TControl& control, QWidget* widget);
    virtual ~NativeControl() { delete widget_.data(); }  // unless its parent took it already
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    QWidget* widget() const { return widget_.data(); }

    // The control's text: an edit's, a label's or a button's caption.
    virtual QString text() const { return {}; }
    virtual void setText(const QString&) { }
    virtual void selectAll() { }

private:
    QPointer<QWidget> widget_;
};

class NativeForm {
public:
    NativeForm(TForm& form, QWidget* window);
    ~NativeForm() { delete window_.data(); }
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    QWidget* widget() const { return window_.data(); }
    TForm& form;

private:
    QPointer<QWidget> window_;
};

// QApplication holding input for the forms in order while earlier input is caught up on: after
// an input event took long (a keystroke in a megabyte field), the input that queued up meanwhile
// is delivered a little at a time, one turn of the loop after another, so that the loop answers
// the rest (assistive technology, timers, painting) between the keys.
class InputPacingApplication : public QApplication {
public:
    InputPacingApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Whether input is held for a later turn of the loop (for tests that run the loop until idle).
    bool holdsInput() const { return !held_.empty(); }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    bool deliverTimed(QObject* receiver, QEvent* event);
    void hold(QObject* receiver, QEvent& event);
    void deliverHeld();

    std::deque<Held> held_;
    QTimer nextTurn_;
    bool lastWasSlow_ = false;
};

class NativeApplication {
public:
    NativeApplication(int& argc, char** argv);
    InputPacingApplication app;
    QTranslator translator;
    std::unique_ptr<QObject> inputGate;  // lets input reach a form only through its gate
};

// Qt's input events are named once, in one table (QtInputPacing.cpp), with the two sets the
// backend needs defined from it:
// - the input that a form's gate sees before a control does, and may drop: what starts an action
//   (a key going down, a mouse button, an input method's text, a drop). What ends or follows one
//   (a release, a move, the wheel) always passes, so that nothing is left half pressed.
std::optional<InputKind> GatedInput(const QEvent& event);
// - the input that reaches a form's widgets through its window, as the window system delivers it:
//   held behind slow input, all of it is held, so that it keeps its order.
bool IsWindowInput(QEvent::Type type);

// The control behind a widget of a form, or null.
TControl* ControlOf(const QObject* widget);
// The form whose top-level widget this is, or null.
TForm* FormOf(const QWidget* window);
inline bool IsFormWindow(const QWidget* widget) { return FormOf(widget) != nullptr; }

// The parent widget of a new control: its parent control's, or the form's window.
QWidget* ParentWidget(const NativeForm& form, const NativeControl* parent);
QFont QtFont(const FontDescription& font);
