// TStaticText and TLabel over QLabel, sized to its caption; TPanel over QFrame.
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
        label->setTextFormat(Qt::PlainText);
    }
    QString text() const override { return label_->text(); }
    void setText(const QString& text) override
    {
        label_->setText(text);
        label_->adjustSize();
    }

private:
    QLabel* label_;
};

}  // namespace

NativePtr<NativeControl> CreateLabel(TControl& control, QWidget* parent)
{
    return NativePtr<NativeControl>(new NativeLabel(control, new QLabel(parent)));
}

NativePtr<NativeControl> CreatePanel(TControl& control, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (const auto color = control.Description().color) {
        // The panel keeps its colour in every theme, so its texts are black in every theme.
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(*color));
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }
    return NativePtr<NativeControl>(new NativeControl(control, panel));
}
