#pragma once

// The Qt backend's side of the framework's classes: each control owns one Qt widget, the form
// one top-level widget, the application the QApplication.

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
class FormApplication : public QApplication {
public:
    FormApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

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
    FormApplication app;
    QTranslator translator;
};

// The control behind a widget of a form, or null.
TControl* ControlOf(const QObject* widget);
// True for the top-level widget of a form.
bool IsFormWindow(const QWidget* widget);

// The parent widget for a control: its parent control's, or the form's window.
QWidget* ParentWidget(TControl* parent, const TForm& form);

// Applies the table's geometry and font to a new widget.
QFont QtFont(const FontDescription& font);
void ApplyDesign(QWidget& widget, const ControlDescription& description);

// The native controls of each class.
NativePtr<NativeControl> CreateEdit(TControl& control, QWidget* parent);
NativePtr<NativeControl> CreateButton(TControl& control, QWidget* parent);
NativePtr<NativeControl> CreateLabel(TControl& control, QWidget* parent);
NativePtr<NativeControl> CreatePanel(TControl& control, QWidget* parent);
