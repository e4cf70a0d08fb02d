#include "FocusRules.h"

#include "Backend.h"
#include "TControl.h"

void FocusLeft(TControl& control, FocusCause cause)
{
    // The handler runs once the focus change is complete: it may open a modal box.
    if (CountsAsExit(cause))
        control.Events().Defer(control, [&control] { control.Fire(TControl::Event::Exit); });
}

void FocusEntered(TControl& control, FocusCause cause)
{
    // After the left field's OnExit, which may rewrite this field's text.
    if (control.Description().kind == ControlClass::Edit && SelectsAllOnEntry(cause))
        control.Events().Defer(control, [&control] { backend::SelectAll(control.Native()); });
}
