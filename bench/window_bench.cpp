// The solver's real window (its form, the framework and Qt's widgets, drawn on the platform the
// environment names, offscreen by default), until the result fields are written and drawn: a
// keystroke in a coefficient field of 5,000 characters, 1 MiB and 10 MiB; a megabyte pasted into
// one; and, apart from the toolkit's editing, the framework's share of a keystroke with 10 MiB in
// each coefficient field: the change reported, the three fields read (the changed one anew) and
// the handler run.
#include "TApplication.h"
#include "Tesmira_Unit.h"
#include "qt/QtAccess.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Blanks, then a coefficient: the field reads as 2 however long it is.
QString blanksAndTwo(qsizetype length) { return QString(length - 1, ' ') + "2"; }

QLineEdit* field(TEdit* edit) { return QtWidgetAs<QLineEdit>(*edit); }

// Everything Qt has queued: the exits, the layout and the painting of the window.
void settle() { QCoreApplication::processEvents(); }

void check(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
}

std::unique_ptr<TForm1> shownForm(benchmark::State& state)
{
    auto form = TForm::Create<TForm1>(Application->Owner());
    form->Show();
    check(state, QTest::qWaitForWindowExposed(QtWindow(*form)), "the window was not shown");
    return form;
}

void Keystroke(benchmark::State& state)
{
    auto form = shownForm(state);
    QLineEdit* a = field(form->EditA);
    const QString text = blanksAndTwo(state.range(0));
    a->setFocus(Qt::TabFocusReason);
    settle();
    a->setText(text);
    a->setCursorPosition(static_cast<int>(text.size()));
    settle();
    int i = 0;
    for (auto _ : state) {
        // Alternately a digit that makes a = 2 a = 21 and the Backspace that takes it back.
        QTest::keyClick(a, (i++ % 2 == 0) ? Qt::Key_1 : Qt::Key_Backspace);
        settle();
    }
    check(state, a->text().size() >= text.size() && !form->EditX1Re->Text().empty(), "the text was cut");
}

void PasteMegabyte(benchmark::State& state)
{
    auto form = shownForm(state);
    const QString text = blanksAndTwo(1 << 20);
    QApplication::clipboard()->setText(text);
    QLineEdit* a = field(form->EditA);
    for (auto _ : state) {
        state.PauseTiming();
        form->EditA->SetText("1");
        a->setFocus(Qt::TabFocusReason);
        a->selectAll();
        settle();
        state.ResumeTiming();
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        settle();
    }
    check(state, a->text().size() == text.size() && form->EditX1Re->Text() == "-1.25",
        "the pasted text was not read whole");
}

void ReadFieldsAndUpdate(benchmark::State& state)
{
    auto form = shownForm(state);
    const std::string text = std::string((10 << 20) - 1, ' ') + "2";
    for (TEdit* edit : {form->EditA, form->EditB, form->EditC})
        edit->SetText(text);
    settle();
    for (auto _ : state)
        form->EditA->Events().Changed(*form->EditA);  // as the backend reports a change
    check(state, form->EditX1Re->Text() == "-0.50", "the roots of 2, 2, 2 were not written");
}

BENCHMARK(Keystroke)->Arg(5000)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PasteMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFieldsAndUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
