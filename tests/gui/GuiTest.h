#pragma once

#include "TApplication.h"
#include "TEdit.h"
#include "qt/QtAccess.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

// The tests run inside the framework's application object, as the programs do.
#define TAPPLICATION_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        TApplication application(argc, argv);                                                                          \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A form made from its table and shown, as the application does at start.
template <class Form>
std::unique_ptr<Form> showForm()
{
    auto form = TForm::Create<Form>(Application->Owner());
    form->Show();
    if (!QTest::qWaitForWindowActive(QtWindow(*form)))
        qWarning("the form did not become active");
    return form;
}

// Runs the loop until nothing is pending: no posted work, no input held for a later turn, no
// modal box open (a box watcher closes those). A test asserts that a thing did not happen after it.
void settle();

inline QLineEdit* lineEdit(const TEdit* edit) { return QtWidgetAs<QLineEdit>(*edit); }
inline QString textOf(const TEdit* edit) { return ToQString(edit->Text()); }

// The control that has the input focus, by its name in the form's table ("" for none).
inline QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
