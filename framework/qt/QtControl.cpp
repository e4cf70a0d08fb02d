// A control over its Qt widget: its design from its row of the table, found again from the
// widget, its text, its focus, its size, and what assistive technology reads for it.
#include "Backend.h"
#include "QtNative.h"
#include "TForm.h"

#include <QAccessible>

namespace {

constexpr char kControlProperty[] = "tcontrol";

}  // namespace

NativeControl::NativeControl(TControl& control, QWidget* widget)
    : widget_(widget)
{
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
    const ControlDescription& d = control.Description();
    widget->setObjectName(ToQString(d.name));
    widget->setGeometry(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
    // A control whose font is its parent's inherits it, which costs less at start than its own.
    if (const QFont font = QtFont(d.font); font != widget->parentWidget()->font())
        widget->setFont(font);
    if (!d.accessibleName.empty())
        widget->setAccessibleName(FromUtf8(d.accessibleName));
    widget->setFocusPolicy(TakesFocus(d.kind) ? Qt::StrongFocus : Qt::NoFocus);
}

TControl* ControlOf(const QObject* widget)
{
    return widget != nullptr ? static_cast<TControl*>(widget->property(kControlProperty).value<void*>()) : nullptr;
}

QWidget* ParentWidget(const NativeForm& form, const NativeControl* parent)
{
    return parent != nullptr ? parent->widget() : form.widget();
}

QFont QtFont(const FontDescription& font)
{
    QFont f(ToQString(font.family));
    // Heights must be negative: -11 gives 11 pixels, while Qt rejects a pixel size of zero or
    // less.
    f.setPixelSize(-font.height);
    f.setBold(font.bold);
    return f;
}

namespace backend {

void GiveFocus(NativeApplication&, TControl& control)
{
    QWidget* widget = control.Native().widget();
    widget->window()->activateWindow();
    widget->setFocus(Qt::ActiveWindowFocusReason);
}

std::string ControlText(const NativeControl& control) { return FromQString(control.text()); }

void SetControlText(NativeControl& control, std::string_view text) { control.setText(ToQString(text)); }

void SelectAll(NativeControl& control) { control.selectAll(); }

void FitToCaption(NativeControl& control) { control.widget()->adjustSize(); }

void SetDesignedSize(NativeControl& control, const ControlDescription& d)
{
    control.widget()->resize(d.bounds.width, d.bounds.height);
}

void SetAccessibleName(NativeApplication&, NativeControl& control, std::u8string_view name)
{
    control.widget()->setAccessibleName(FromUtf8(name));
}

void SetAccessibleDescription(NativeApplication&, NativeControl& control, std::u8string_view description)
{
    control.widget()->setAccessibleDescription(FromUtf8(description));
}

void Announce(NativeApplication&, NativeControl& control, Accessible what, std::u8string_view)
{
    QAccessibleEvent event(
        control.widget(), what == Accessible::Name ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace backend
