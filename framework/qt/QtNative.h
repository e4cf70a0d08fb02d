#pragma once

// The Qt backend's side of the framework's classes: each control owns one Qt widget, the form
// one top-level widget, the application the QApplication.

#include "FormDescription.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <string>
#include <string_view>

class TControl;
class TForm;

// The one bridge between the framework's 8-bit texts and Qt's strings.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

class NativeControl {
public:
    explicit NativeControl(QWidget* widget)
        : widget_(widget)
    {
    }
    virtual ~NativeControl() { delete widget_.data(); }  // unless its parent took it already
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    QWidget* widget() const { return widget_.data(); }

private:
    QPointer<QWidget> widget_;
};

class NativeForm : public NativeControl {
public:
    using NativeControl::NativeControl;
};

class NativeApplication {
public:
    NativeApplication(int& argc, char** argv);
    QApplication app;
    QTranslator translator;
};

// The parent widget for a control: its parent control's, or the form's window.
QWidget* ParentWidget(TControl* parent, const TForm& form);

// Applies the table's geometry and font to a new widget.
QFont QtFont(const FontDescription& font);
void ApplyDesign(QWidget& widget, const ControlDescription& description);
