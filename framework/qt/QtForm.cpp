// TForm over a top-level QWidget. The table gives the window's outer rectangle, frame included;
// Qt sizes a window's client area, so once a window manager has reported the frame the client
// shrinks by it. The first control in tab order gets the focus when the window is first shown.
#include "LineEditor.h"
#include "QtNative.h"
#include "TEdit.h"
#include "TForm.h"

#include <QAccessibleWidget>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(const FormDescription& description)
        : outerSize_(description.bounds.width, description.bounds.height)
    {
        setObjectName(ToQString(description.className));
        setWindowTitle(ToQString(description.caption));
        setFont(QtFont(description.font));
        // Until the frame is known, the outer size is the client's.
        resize(outerSize_);
        move(description.bounds.left, description.bounds.top);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!shown_) {
            shown_ = true;
            focusFirstControl();
        }
    }

    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        // A window manager reports the frame only after mapping the window.
        if (!outerSizeApplied_ && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QSize frame = frameGeometry().size() - geometry().size();
            if (!frame.isEmpty()) {
                outerSizeApplied_ = true;
                resize(outerSize_ - frame);
            }
        }
        return handled;
    }

private:
    void focusFirstControl()
    {
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::OtherFocusReason);
                if (auto* edit = dynamic_cast<LineEditor*>(w))
                    edit->selectAll();
                return;
            }
        }
    }

    QSize outerSize_;
    bool shown_ = false;
    bool outerSizeApplied_ = false;
};

// Assistive technology sees a form as a frame (a top-level window with a caption), not as a
// filler.
QAccessibleInterface* formAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        auto* w = static_cast<QWidget*>(object);
        if (dynamic_cast<FormWidget*>(w) != nullptr)
            return new QAccessibleWidget(w, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

TForm::~TForm() { DestroyControls(); }

TForm::TForm(const FormDescription& description)
    : description_(&description)
    , native_(std::make_unique<NativeForm>(new FormWidget(description)))
{
    static const bool factoryInstalled = (QAccessible::installFactory(formAccessible), true);
    (void)factoryInstalled;
    BuildControls();
}

void TForm::ControlsCreated()
{
    std::vector<const TControl*> order;
    for (const auto& control : controls_)
        if (control->Description().tabOrder >= 0)
            order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(),
        [](const TControl* a, const TControl* b) { return a->Description().tabOrder < b->Description().tabOrder; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Native().widget(), order[i]->Native().widget());
}

std::string TForm::Caption() const { return FromQString(native_->widget()->windowTitle()); }

void TForm::Show() { native_->widget()->show(); }
