#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

// An edit field as its accessible text sees it: a QLineEdit that replaces a range of its text
// by the rules of the field (the line-break rule, one step of undo).
class EditField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Replaces the characters from start to end by the text up to its first line break.
    virtual void replaceRange(qsizetype start, qsizetype end, const QString& inserted) = 0;
    QRect caretRect() const { return cursorRect(); }
};

// Assistive technology gets an EditField's accessible text (QtAccessibleEdit.cpp).
void InstallAccessibleEdit();
