// TStaticText and TLabel over QLabel, TPanel over QFrame.
#include "QtNative.h"
#include "TCustomLabel.h"
#include "TPanel.h"

#include <QFrame>
#include <QLabel>

namespace {

QLabel* labelOf(const TControl& control) { return static_cast<QLabel*>(control.Native().widget()); }

}  // namespace

TCustomLabel::TCustomLabel(TControl* parent, TForm& form, const ControlDescription& description)
    : TControl(description, std::make_unique<NativeControl>(new QLabel(ParentWidget(parent, form))))
{
    QLabel* label = labelOf(*this);
    label->setTextFormat(Qt::PlainText);
    ApplyDesign(*label, description);
    // A caption sizes its label; an empty one keeps its designed size.
    if (!description.text.empty())
        SetCaption(description.text);
}

std::string TCustomLabel::Caption() const { return FromQString(labelOf(*this)->text()); }

void TCustomLabel::SetCaption(std::string_view caption)
{
    QLabel* label = labelOf(*this);
    label->setText(ToQString(caption));
    label->adjustSize();
}

TPanel::TPanel(TControl* parent, TForm& form, const ControlDescription& description)
    : TControl(description, std::make_unique<NativeControl>(new QFrame(ParentWidget(parent, form))))
{
    auto* panel = static_cast<QFrame*>(Native().widget());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ApplyDesign(*panel, description);
    if (description.color) {
        // The panel keeps its colour in every theme, so its texts are black in every theme.
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(*description.color));
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }
}
