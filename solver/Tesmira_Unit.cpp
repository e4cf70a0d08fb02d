#include "Tesmira_Unit.h"

#include "RootUpdate.h"

#include <type_traits>

TForm1* Form1 = nullptr;

namespace {

// Control texts go to the numeric core one byte per character; a character outside Latin-1
// becomes "?", which is no digit.
std::string bytes(const QString& text) { return text.toLatin1().toStdString(); }
QString fromBytes(const std::string& text) { return QString::fromLatin1(text); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    setupUi(this);
    Publish("ReseniKvadrRovnice", &TForm1::ReseniKvadrRovnice);
}

void TForm1::ReseniKvadrRovnice(QObject*)
{
    const RootsOutcome outcome = UpdateRoots(bytes(EditA->text()), bytes(EditB->text()), bytes(EditC->text()));
    std::visit(
        [this](const auto& result) {
            using Outcome = std::decay_t<decltype(result)>;
            if constexpr (std::is_same_v<Outcome, RealRoots>) {
                EditX1->setText(fromBytes(result.x1Text));
                EditX2->setText(fromBytes(result.x2Text));
                EditX1Re->clear();
                EditX1Im->clear();
                EditX2Re->clear();
                EditX2Im->clear();
            } else if constexpr (std::is_same_v<Outcome, ComplexRoots>) {
                EditX1Re->setText(fromBytes(result.reText));
                EditX2Re->setText(fromBytes(result.reText));
                EditX1Im->setText(fromBytes(result.imText));
                EditX2Im->setText(fromBytes(result.imText));
                EditX1->clear();
                EditX2->clear();
            } else if constexpr (std::is_same_v<Outcome, Fault>) {
                throw FloatingPointFault(result.kind);
            }
        },
        outcome);
}
