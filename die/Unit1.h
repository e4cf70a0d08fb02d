#pragma once

#include "TForm.h"
#include "ui_Unit1.h"

// The die's window: a button that throws and a white panel with the face's three rows.
class TForm1 : public TForm, public Ui_TForm1 {
public:
    explicit TForm1(const FormOwner& owner);

    void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
