#include "TForm.h"

#include "TApplication.h"
#include "TCustomLabel.h"
#include "TEventSource.h"

#include <QEvent>
#include <QLineEdit>
#include <QVariant>

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
}

void TForm::Loaded()
{
    applyDesign();
    bindEvents();
}

void TForm::applyDesign()
{
    QList<QWidget*> widgets = findChildren<QWidget*>();
    widgets.prepend(this);
    for (QWidget* w : widgets) {
        const QVariant height = w->property("FontHeight"), style = w->property("FontStyle");
        if (height.isValid() || style.isValid()) {
            QFont font = w->font();
            if (height.isValid())
                font.setPixelSize(-height.toInt());
            if (style.isValid())
                font.setBold(style.toString().contains("bold"));
            w->setFont(font);
        }
        if (const QVariant color = w->property("Color"); color.isValid()) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::Window, QColor(color.toString()));
            w->setPalette(palette);
            w->setAutoFillBackground(true);
        }
    }
    // Captions size their labels; an empty one keeps its designed size (and needs no font yet).
    for (TCustomLabel* label : findChildren<TCustomLabel*>()) {
        if (!label->text().isEmpty())
            label->adjustSize();
    }
    // The description holds the outer size (the toolkit keeps no place for a window's
    // position in it, so "Left" and "Top" carry that); until the frame is known, it is the
    // client's size.
    outerSize_ = size();
    move(property("Left").toInt(), property("Top").toInt());
}

void TForm::bindEvents()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* source = dynamic_cast<TEventSource*>(w);
        for (const QByteArray& event : w->dynamicPropertyNames()) {
            if (!event.startsWith("On"))
                continue;
            const std::string name = w->property(event).toString().toStdString();
            const auto handler = handlers_.find(name);
            if (handler == handlers_.end())
                qFatal("%s.%s names no published handler \"%s\"", qPrintable(w->objectName()), event.constData(),
                    name.c_str());
            if (source == nullptr
                || !source->bindEvent(event, [w, h = handler->second] { Application->Dispatch(h, w); }))
                qFatal("%s has no event %s", qPrintable(w->objectName()), event.constData());
        }
    }
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        focusFirstControl();
    }
}

// The first control in tab order that takes the focus gets it, with its text selected.
void TForm::focusFirstControl()
{
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            return;
        }
    }
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A window manager reports the frame only after mapping the window; then the client area
    // shrinks so that the outer size is the designed one.
    if (!outerSizeApplied_ && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isEmpty()) {
            outerSizeApplied_ = true;
            resize(outerSize_ - frame);
        }
    }
    return handled;
}
