#include "Unit1.h"

#include "Throw.h"

TForm1* Form1 = nullptr;

namespace {

QString caption(std::string_view row) { return QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    setupUi(this);
    Publish("Button1Click", &TForm1::Button1Click);
}

void TForm1::Button1Click(QObject*)
{
    const PipRow& rows = PipRowsOf(ThrowValue());
    Label1->setCaption(caption(rows.top));
    Label2->setCaption(caption(rows.middle));
    Label3->setCaption(caption(rows.bottom));
}
