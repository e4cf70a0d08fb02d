#pragma once

#include <QLabel>

// A text that sizes itself to its caption and takes no focus; the base of TStaticText and
// TLabel.
class TCustomLabel : public QLabel {
public:
    explicit TCustomLabel(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
    }

    void setCaption(const QString& caption)
    {
        setText(caption);
        adjustSize();
    }
};
