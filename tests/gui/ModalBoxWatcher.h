#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

// Watches for modal message boxes while the code under test runs; records each one and closes
// it from the keyboard, as a user would: its Return queued as the window system's own keys are,
// behind the input already queued, which so reaches the box first.
class ModalBoxWatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    ModalBoxWatcher();
    const QList<Box>& boxes() const { return boxes_; }

private:
    void poll();

    QTimer timer_;
    QList<Box> boxes_;
    QPointer<QMessageBox> closing_;  // recorded, its Return queued
};
