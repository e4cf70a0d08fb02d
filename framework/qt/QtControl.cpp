/*
 * Ties each control to its native widget and gives the controls their shared set-up. A control's
 * constructor creates its widget under the one ParentWidget returns and hands it to TControl,
 * which sets any accessible name from the description. ApplyDesign then gives the widget its
 * object name, geometry and font.
 */
#include "QtNative.h"
#include "TForm.h"

#include <QAccessible>

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TControl::TControl(const ControlDescription& description, std::unique_ptr<NativeControl> native)
    : description_(description)
    , native_(std::move(native))
{
    if (!description.accessibleName.empty())
        native_->widget()->setAccessibleName(fromUtf8(description.accessibleName));
}

TControl::~TControl() = default;

void TControl::SetAccessibleName(std::string_view name)
{
    QWidget* w = native_->widget();
    w->setAccessibleName(fromUtf8(name));
    QAccessibleEvent event(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TControl::SetAccessibleDescription(std::string_view description)
{
    QWidget* w = native_->widget();
    w->setAccessibleDescription(fromUtf8(description));
    QAccessibleEvent event(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QWidget* ParentWidget(TControl* parent, const TForm& form)
{
    // A null parent means the control sits directly on the form.
    return parent != nullptr ? parent->Native().widget() : form.Native().widget();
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

// The widget must already have a parent: the bounds are relative to it, and its font is read
// without a null check.
void ApplyDesign(QWidget& widget, const ControlDescription& d)
{
    widget.setObjectName(ToQString(d.name));
    widget.setGeometry(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height);
    // A control whose font is its parent's inherits it, which costs less at start than its own.
    if (const QFont font = QtFont(d.font); font != widget.parentWidget()->font())
        widget.setFont(font);
}
