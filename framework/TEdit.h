#pragma once

#include "TEventSource.h"

#include <QLineEdit>

// A single-line edit field. OnChange fires on every change of the text; OnExit when the focus
// moves from this field to another control of the same window, not when the window loses
// activation or a popup opens. Focus from the keyboard (Tab, Shift+Tab) selects the whole text,
// as QLineEdit does; a mouse click places the caret.
class TEdit : public QLineEdit, public TEventSource {
public:
    explicit TEdit(QWidget* parent = nullptr);
    bool bindEvent(QByteArrayView event, Fire fire) override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    Fire onExit_;
};
