/*
 * Passes the three coefficient texts to UpdateRoots and shows the outcome in either the real or
 * the complex result fields, or throws its fault.
 */
#include "Tesmira_Unit.h"

#include "RootUpdate.h"

#include <type_traits>

TForm1* Form1 = nullptr;

TForm1::TForm1(const FormOwner& owner)
    : TForm(owner, Ui_TForm1::Form)
{
    setupUi(*this);
}

void TForm1::ReseniKvadrRovnice(TObject*)
{
    const RootsOutcome outcome = UpdateRoots(EditA->Text(), EditB->Text(), EditC->Text());
    // An alternative matching no branch below would compile and leave the fields untouched.
    std::visit(
        [this](const auto& result) {
            using Outcome = std::decay_t<decltype(result)>;
            if constexpr (std::is_same_v<Outcome, RealRoots>) {
                EditX1->SetText(result.x1Text);
                EditX2->SetText(result.x2Text);
                // Emptied so that complex roots from an earlier call don't remain beside the real
                // ones.
                EditX1Re->Clear();
                EditX1Im->Clear();
                EditX2Re->Clear();
                EditX2Im->Clear();
            } else if constexpr (std::is_same_v<Outcome, ComplexRoots>) {
                EditX1Re->SetText(result.reText);
                EditX2Re->SetText(result.reText);
                EditX1Im->SetText(result.imText);
                EditX2Im->SetText(result.imText);
                EditX1->Clear();
                EditX2->Clear();
            } else if constexpr (std::is_same_v<Outcome, Fault>) {
                // Thrown before any field is written, so the previous results stay displayed.
                throw FloatingPointFault(result.kind);
            }
        },
        outcome);
}
