// The shared cases' driver over the Qt backend, on Qt's offscreen platform: keys and clicks posted
// (spontaneous) to the window that has the focus as the window system hands them over (so that
// they pass the backend's input pacing and its gate, and queue behind each other until the loop
// runs), the boxes closed by ModalBoxWatcher, and the loop run by settle().
#include "Driver.h"
#include "GuiTest.h"
#include "ModalBoxWatcher.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

#include <set>

namespace {

struct QtKey {
    Qt::Key key;
    const char* text;
};

QtKey qtKey(Keyboard key, bool shift)
{
    switch (key) {
    case Keyboard::Tab:
        // Shift+Tab as X11 gives it.
        return shift ? QtKey{Qt::Key_Backtab, ""} : QtKey{Qt::Key_Tab, "\t"};
    case Keyboard::Enter:
        return {Qt::Key_Return, "\r"};
    case Keyboard::KeypadEnter:
        return {Qt::Key_Enter, "\r"};
    case Keyboard::Space:
        return {Qt::Key_Space, " "};
    case Keyboard::Backspace:
        return {Qt::Key_Backspace, "\b"};
    case Keyboard::Delete:
        return {Qt::Key_Delete, "\x7f"};
    case Keyboard::Insert:
        return {Qt::Key_Insert, ""};
    case Keyboard::Home:
        return {Qt::Key_Home, ""};
    case Keyboard::End:
        return {Qt::Key_End, ""};
    case Keyboard::Escape:
        return {Qt::Key_Escape, "\x1b"};
    case Keyboard::Select:
        return {Qt::Key_Select, ""};
    case Keyboard::H:
        return {Qt::Key_H, shift ? "H" : "h"};
    case Keyboard::V:
        return {Qt::Key_V, shift ? "V" : "v"};
    case Keyboard::Ctrl:
        return {Qt::Key_Control, ""};
    case Keyboard::Alt:
        return {Qt::Key_Alt, ""};
    case Keyboard::Shift:
        return {Qt::Key_Shift, ""};
    }
    return {Qt::Key_unknown, ""};
}

class QtDriver final : public Driver {
public:
    ~QtDriver() override
    {
        for (Keyboard key : std::set<Keyboard>(down_))
            Up(key);
        settle();
    }

    void Show(TForm& form) override
    {
        form_ = &form;
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindow(form)));
        settle();
    }

    void Down(Keyboard key) override
    {
        const bool repeat = down_.count(key) != 0;
        down_.insert(key);
        postKey(QEvent::KeyPress, key, repeat);
    }
    void Up(Keyboard key) override
    {
        down_.erase(key);
        postKey(QEvent::KeyRelease, key, false);
    }
    void Type(std::string_view text) override
    {
        for (const char c : text) {
            const QString character(QChar::fromLatin1(c));
            const int code = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : QKeySequence(character)[0].key();
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                post(target(), new QKeyEvent(type, code, modifiers(), character));
        }
    }
    void Click(const TControl& control) override
    {
        const QWidget* widget = QtWidget(control);
        postClick(*widget->window(), widget->mapTo(widget->window(), widget->rect().center()));
    }
    void ClickAt(const TForm& form, int x, int y) override { postClick(*QtWindow(form), QPoint(x, y)); }

    void SetClipboard(std::string_view text) override { QApplication::clipboard()->setText(ToQString(text)); }
    void Settle() override { settle(); }

    std::string Focused() const override { return FromQString(focusedName()); }
    std::string Selection(const TEdit& edit) const override { return FromQString(lineEdit(&edit)->selectedText()); }
    int Caret(const TEdit& edit) const override { return lineEdit(&edit)->cursorPosition(); }
    std::string Caption(const TForm& form) const override { return FromQString(QtWindow(form)->windowTitle()); }
    bool Active(const TForm& form) const override { return QtWindow(form)->isActiveWindow(); }
    const std::vector<Box>& Boxes() const override
    {
        boxes_.clear();
        for (const ModalBoxWatcher::Box& box : watcher_.boxes())
            boxes_.push_back({FromQString(box.title), FromQString(box.text),
                box.icon == QMessageBox::Critical && box.buttons == QMessageBox::Ok});
        return boxes_;
    }

private:
    // Queued as the window system's own events are: marked as coming from outside the program.
    static void post(QWindow* window, QEvent* event)
    {
        QSpontaneKeyEvent::setSpontaneous(event);
        QCoreApplication::postEvent(window, event);
    }
    // The window the window system gives keys to: the one with the focus.
    QWindow* target() const
    {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus != nullptr ? focus : QtWindow(*form_)->windowHandle();
    }
    Qt::KeyboardModifiers modifiers() const
    {
        Qt::KeyboardModifiers held;
        if (down_.count(Keyboard::Ctrl))
            held |= Qt::ControlModifier;
        if (down_.count(Keyboard::Alt))
            held |= Qt::AltModifier;
        if (down_.count(Keyboard::Shift))
            held |= Qt::ShiftModifier;
        return held;
    }
    void postKey(QEvent::Type type, Keyboard key, bool repeat)
    {
        const QtKey k = qtKey(key, down_.count(Keyboard::Shift) != 0);
        const Qt::KeyboardModifiers held
            = modifiers() | (key == Keyboard::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier);
        // With Ctrl or Alt held a key types nothing.
        const QString text = held & (Qt::ControlModifier | Qt::AltModifier) ? QString() : QString(k.text);
        post(target(), new QKeyEvent(type, k.key, held, text, repeat));
    }
    void postClick(const QWidget& window, QPoint at)
    {
        QWindow* handle = window.windowHandle();
        const QPointF point(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            post(handle,
                new QMouseEvent(type, point, handle->mapToGlobal(point), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers()));
    }

    TForm* form_ = nullptr;
    ModalBoxWatcher watcher_;
    std::set<Keyboard> down_;
    mutable std::vector<Box> boxes_;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<QtDriver>(); }

// The cases run inside the framework's application object, as the programs do.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    // A blinking caret repaints its field each time; a megabyte field under an emulator takes
    // longer to paint than the blink's period, and the loop would never be idle.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
