#pragma once

#include "TApplication.h"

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

// A form made from its description and shown, as the application does at start.
template <class Form>
std::unique_ptr<Form> showForm()
{
    auto form = TForm::Create<Form>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the form did not become active");
    return form;
}
