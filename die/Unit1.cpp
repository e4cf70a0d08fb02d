#include "Unit1.h"

#include "Throw.h"

#include <array>
#include <string>

TForm1* Form1 = nullptr;

namespace {

// What a screen reader says for each face (UTF-8), on the panel and, after a throw, on the
// button.
constexpr std::array<const char*, 6> kFaceNames = {"jednička", "dvojka", "trojka", "čtyřka", "pětka", "šestka"};

}  // namespace

TForm1::TForm1()
    : TForm(Ui_TForm1::Form)
{
    setupUi(*this);
    Panel1->SetAccessibleName("bez hodu");
    Publish("Button1Click", &TForm1::Button1Click);
}

void TForm1::Button1Click(TObject*)
{
    const int face = ThrowValue();
    const PipRow& rows = PipRowsOf(face);
    Label1->SetCaption(rows.top);
    Label2->SetCaption(rows.middle);
    Label3->SetCaption(rows.bottom);
    const char* name = kFaceNames[static_cast<std::size_t>(face - 1)];
    Panel1->SetAccessibleName(name);
    Button1->SetAccessibleDescription(std::string("Padla ") + name);
}
