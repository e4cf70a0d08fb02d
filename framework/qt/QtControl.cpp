// A control over its Qt widget: made by its class from its row of the table, found again from
// the widget, its text, its focus, and what assistive technology reads for it.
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
}

TControl* ControlOf(const QObject* widget)
{
    return widget != nullptr ? static_cast<TControl*>(widget->property(kControlProperty).value<void*>()) : nullptr;
}

QWidget* ParentWidget(TControl* parent, const TForm& form)
{
    return parent != nullptr ? parent->Native().widget() : form.Native().widget();
}

QFont QtFont(const FontDescription& font)
{
    QFont f(ToQString(font.family));
    f.setPixelSize(-font.height);
    f.setBold(font.bold);
    return f;
}

void ApplyDesign(QWidget& widget, const ControlDescription& d)
{
    widget.setObjectName(ToQString(d.name));
    widget.setGeometry(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
    // A control whose font is its parent's inherits it, which costs less at start than its own.
    if (const QFont font = QtFont(d.font); font != widget.parentWidget()->font())
        widget.setFont(font);
    if (!d.accessibleName.empty())
        widget.setAccessibleName(FromUtf8(d.accessibleName));
}

namespace backend {

NativePtr<NativeControl> CreateControl(TControl& control, TForm& form, TControl* parent)
{
    QWidget* parentWidget = ParentWidget(parent, form);
    NativePtr<NativeControl> native;
    switch (control.Description().kind) {
    case ControlClass::Edit:
        native = CreateEdit(control, parentWidget);
        break;
    case ControlClass::Button:
        native = CreateButton(control, parentWidget);
        break;
    case ControlClass::StaticText:
    case ControlClass::Label:
        native = CreateLabel(control, parentWidget);
        break;
    case ControlClass::Panel:
        native = CreatePanel(control, parentWidget);
        break;
    }
    ApplyDesign(*native->widget(), control.Description());
    // A label's caption sizes it; an empty one keeps its designed size.
    if (!control.Description().text.empty())
        native->setText(ToQString(control.Description().text));
    return native;
}

void GiveFocus(TControl& control)
{
    QWidget* widget = control.Native().widget();
    widget->window()->activateWindow();
    widget->setFocus(Qt::ActiveWindowFocusReason);
}

std::string ControlText(const NativeControl& control) { return FromQString(control.text()); }

void SetControlText(NativeControl& control, std::string_view text) { control.setText(ToQString(text)); }

void SelectAll(NativeControl& control) { control.selectAll(); }

void SetAccessibleName(NativeControl& control, std::u8string_view name)
{
    QWidget* w = control.widget();
    w->setAccessibleName(FromUtf8(name));
    QAccessibleEvent event(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void SetAccessibleDescription(NativeControl& control, std::u8string_view description)
{
    QWidget* w = control.widget();
    w->setAccessibleDescription(FromUtf8(description));
    QAccessibleEvent event(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace backend
