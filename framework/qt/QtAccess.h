#pragma once

// The Qt widgets behind the framework's objects, for tests that drive them with QTest.

#include "TControl.h"
#include "TForm.h"
#include "qt/QtNative.h"

inline QWidget* QtWidget(const TControl& control) { return control.Native().widget(); }
inline QWidget* QtWindow(const TForm& form) { return form.Native().widget(); }

template <class Widget>
Widget* QtWidgetAs(const TControl& control)
{
    return dynamic_cast<Widget*>(QtWidget(control));
}
