#pragma once

#include "TEventSource.h"

#include <QPushButton>

// A push button: OnClick on a mouse click, or Space or Enter while it has the focus.
class TButton : public QPushButton, public TEventSource {
public:
    explicit TButton(QWidget* parent = nullptr);
    bool bindEvent(QByteArrayView event, Fire fire) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
