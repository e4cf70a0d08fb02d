#include "Unit1.h"

#include "Throw.h"

#include <array>
#include <string>
#include <string_view>

TForm1* Form1 = nullptr;

namespace {

// What a screen reader says for each face (UTF-8), on the panel and, after a throw, on the
// button.
constexpr std::array<std::u8string_view, 6> kFaceNames
    = {u8"jednička", u8"dvojka", u8"trojka", u8"čtyřka", u8"pětka", u8"šestka"};

}  // namespace

TForm1::TForm1(const FormOwner& owner)
    : TForm(owner, Ui_TForm1::Form)
{
    setupUi(*this);
    Panel1->SetAccessibleName(u8"bez hodu");
}

void TForm1::Button1Click(TObject*)
{
    const int face = ThrowValue();
    const PipRow& rows = PipRowsOf(face);
    Label1->SetCaption(rows.top);
    Label2->SetCaption(rows.middle);
    Label3->SetCaption(rows.bottom);
    const std::u8string_view name = kFaceNames[static_cast<std::size_t>(face - 1)];
    Panel1->SetAccessibleName(name);
    Button1->SetAccessibleDescription(u8"Padla " + std::u8string(name));
}
