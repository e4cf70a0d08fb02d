// A form over a top-level QWidget. The table gives the window's outer rectangle, frame included,
// at the design's scale; Qt sizes a window's client area, so the frame the window manager
// publishes is reported (FramePublished), and the window takes the client size and the place
// that the shared rule gives. Positions and sizes are Qt's device-independent pixels, as the
// screen's geometry is; the frame is in the screen's pixels.
#include "Backend.h"
#include "Placement.h"
#include "QtNative.h"
#include "TForm.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace {

// The frame that an X11 window manager puts around the window, as it publishes it
// (_NET_FRAME_EXTENTS: left, right, top, bottom), in the screen's pixels; none off X11 or where
// the window manager does not publish it.
std::optional<QSize> x11FrameExtents(const QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t extents = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    const auto* side = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QSize(static_cast<int>(side[0] + side[1]), static_cast<int>(side[2] + side[3]));
}

// The frame's width and height in the screen's pixels. Qt's own frame margins are whole
// device-independent pixels, each rounded: at three times the design's scale a frame of 1 pixel a
// side is none; the X11 window manager's figure is exact.
QSize frameOf(const QWidget& window)
{
    if (const std::optional<QSize> x11 = x11FrameExtents(window))
        return *x11;
    const QMargins m = window.windowHandle()->frameMargins();
    const qreal scale = window.devicePixelRatioF();
    return QSize(qRound((m.left() + m.right()) * scale), qRound((m.top() + m.bottom()) * scale));
}

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form)
        : form(form)
        , design_(form.Description().bounds)
    {
        const FormDescription& description = form.Description();
        setObjectName(ToQString(description.className));
        setWindowTitle(ToQString(description.caption));
        setFont(QtFont(description.font));
        // Until the frame is known, the outer size is the client's.
        resize(design_.width, design_.height);
        move(design_.left, design_.top);
    }

    // The work area of the screen at the window's designed place, or of the main screen.
    std::optional<Rect> workArea() const
    {
        QScreen* screen = QGuiApplication::screenAt(QPoint(design_.left, design_.top));
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return std::nullopt;
        const QRect area = screen->availableGeometry();
        return Rect{area.x(), area.y(), area.width(), area.height()};
    }

    // Before the window's first showing, at its designed size.
    void placeUnframed()
    {
        if (const std::optional<Rect> area = workArea()) {
            const Rect placed = PlaceOnScreen(design_, *area);
            move(placed.left, placed.top);
        }
    }

    TForm& form;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        // A window manager reports the frame only after mapping the window; the window is placed
        // again for its outer size then (and for Qt, which moves the window by its rounded frame
        // as it resizes it).
        if (!framed_ && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QSize frame = frameOf(*this);
            const std::optional<Rect> area = workArea();
            if ((frame.width() > 0 || frame.height() > 0) && area) {
                framed_ = true;
                const FramedWindow framed
                    = form.Events().FramePublished(form, frame.width(), frame.height(), devicePixelRatioF(), *area);
                resize(framed.clientWidth, framed.clientHeight);
                // QWidget::move would go by the frame rounded to whole device-independent pixels.
                windowHandle()->setFramePosition(QPoint(framed.outer.left, framed.outer.top));
            }
        }
        return handled;
    }

private:
    Rect design_;
    bool framed_ = false;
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

// Placed before its first showing at its designed size; once the frame is known, again.
void ShowForm(NativeForm& form)
{
    if (!form.widget()->isVisible())
        static_cast<FormWidget*>(form.widget())->placeUnframed();  // CreateForm's widget
    form.widget()->show();
}

}  // namespace backend
