// A form over a top-level QWidget. The table gives the window's outer rectangle, frame included;
// Qt sizes a window's client area, so once a window manager has reported the frame the client
// shrinks by it.
#include "Backend.h"
#include "Placement.h"
#include "QtNative.h"
#include "TForm.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form)
        : form(form)
        , outerSize_(form.Description().bounds.width, form.Description().bounds.height)
    {
        const FormDescription& description = form.Description();
        setObjectName(ToQString(description.className));
        setWindowTitle(ToQString(description.caption));
        setFont(QtFont(description.font));
        // Until the frame is known, the outer size is the client's.
        resize(outerSize_);
        move(description.bounds.left, description.bounds.top);
    }

    TForm& form;

protected:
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
    QSize outerSize_;
    bool outerSizeApplied_ = false;
};

// Assistive technology sees a form as a frame (a top-level window with a caption), not as a
// filler.
QAccessibleInterface* formAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && object->isWidgetType() && IsFormWindow(static_cast<QWidget*>(object)))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

NativeForm::NativeForm(TForm& form, QWidget* window)
    : form(form)
    , window_(window)
{
}

TForm* FormOf(const QWidget* window)
{
    const auto* formWidget = dynamic_cast<const FormWidget*>(window);
    return formWidget != nullptr ? &formWidget->form : nullptr;
}

namespace backend {

NativePtr<NativeForm> CreateForm(NativeApplication&, TForm& form)
{
    static const bool factoryInstalled = (QAccessible::installFactory(formAccessible), true);
    (void)factoryInstalled;
    return NativePtr<NativeForm>(new NativeForm(form, new FormWidget(form)));
}

void SetTabOrder(NativeForm&, std::span<TControl* const> order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Native().widget(), order[i]->Native().widget());
}

void ShowForm(NativeForm& form)
{
    QWidget* window = form.widget();
    if (!window->isVisible()) {
        // In Qt's device-independent pixels, as the screen's geometry is.
        const QPoint place = window->pos();
        QScreen* screen = QGuiApplication::screenAt(place);
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->availableGeometry();
            const Rect bounds = form.form.Description().bounds;
            const Rect placed = PlaceOnScreen(
                {place.x(), place.y(), bounds.width, bounds.height}, {area.x(), area.y(), area.width(), area.height()});
            window->move(placed.left, placed.top);
        }
    }
    window->show();
}

}  // namespace backend
