#pragma once

#include <QFrame>

// A panel with a raised bevel.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent = nullptr)
        : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
};
