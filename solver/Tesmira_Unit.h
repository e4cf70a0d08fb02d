#pragma once

#include "TForm.h"
#include "ui_Tesmira_Unit.h"

// The solver's window: the equation with its three coefficient fields and the two groups of
// result fields. Every change of a coefficient, and every exit from one, recomputes the roots.
class TForm1 : public TForm, public Ui_TForm1 {
public:
    explicit TForm1(const FormOwner& owner);

    void ReseniKvadrRovnice(TObject* Sender);
};

extern TForm1* Form1;
