// TStaticText and TLabel over QLabel (one creator for both); TPanel over QFrame.
#include "Backend.h"
#include "QtNative.h"
#include "TControl.h"

#include <QFrame>
#include <QLabel>

namespace {

class NativeLabel : public NativeControl {
public:
    NativeLabel(TControl& control, QLabel* label)
        : NativeControl(control, label)
        , label_(label)
    {
        // QLabel's default guesses the format, so a text that looks like HTML would be rendered as
        // markup; plain text shows its characters as written.
        label->setTextFormat(Qt::PlainText);
        label->setText(ToQString(control.Description().text));
    }
    QString text() const override { return label_->text(); }
    void setText(const QString& text) override { label_->setText(text); }

private:
    // The same widget that the base class holds and deletes, kept by its own type for text and
    // setText. This plain pointer isn't cleared when a parent deletes the widget first, so neither
    // may be called after that.
    QLabel* label_;
};

NativePtr<NativeControl> createLabel(TControl& control, const NativeForm& form, const NativeControl* parent)
{
    return NativePtr<NativeControl>(new NativeLabel(control, new QLabel(ParentWidget(form, parent))));
}

}  // namespace

namespace backend {

NativePtr<NativeControl> CreateStaticText(
    NativeApplication&, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(control, form, parent);
}

NativePtr<NativeControl> CreateLabel(NativeApplication&, TControl& control, NativeForm& form, NativeControl* parent)
{
    return createLabel(control, form, parent);
}

NativePtr<NativeControl> CreatePanel(NativeApplication&, TControl& control, NativeForm& form, NativeControl* parent)
{
    auto* panel = new QFrame(ParentWidget(form, parent));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (const auto color = control.Description().color) {
        // The panel keeps its colour in every theme, so its texts are black in every theme.
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(*color));
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        // A child widget doesn't fill its background by itself; without this the Window colour set
        // above would not show.
        panel->setAutoFillBackground(true);
    }
    // The base class is enough: its text is empty and its setText does nothing, so a panel shows
    // no caption.
    return NativePtr<NativeControl>(new NativeControl(control, panel));
}

}  // namespace backend
