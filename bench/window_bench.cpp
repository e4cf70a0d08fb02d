// The solver's real window (its form, the framework and Qt's widgets, drawn on the platform the
// environment names, offscreen by default): a megabyte pasted into a coefficient field until the
// result fields are written and drawn, and one more keystroke in that field.
#include "TApplication.h"
#include "Tesmira_Unit.h"
#include "qt/QtAccess.h"

#include "qt/LineEditor.h"
#include <QClipboard>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const QString kMegabyteAndTwo = QString(1 << 20, ' ') + "2";

LineEditor* field(TEdit* edit) { return QtWidgetAs<LineEditor>(*edit); }

// Everything Qt has queued: the exits, the layout and the painting of the window.
void settle() { QCoreApplication::processEvents(); }

void check(benchmark::State& state, bool ok, const char* what)
{
    if (!ok)
        state.SkipWithError(what);
}

std::unique_ptr<TForm1> shownForm(benchmark::State& state)
{
    auto form = TForm::Create<TForm1>();
    form->Show();
    check(state, QTest::qWaitForWindowExposed(QtWindow(*form)), "the window was not shown");
    return form;
}

void PasteMegabyte(benchmark::State& state)
{
    auto form = shownForm(state);
    QApplication::clipboard()->setText(kMegabyteAndTwo);
    LineEditor* a = field(form->EditA);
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
    check(state, a->text().size() == kMegabyteAndTwo.size() && form->EditX1Re->Text() == "-1.25",
        "the pasted text was not read whole");
}

void KeystrokeAfterMegabyte(benchmark::State& state)
{
    auto form = shownForm(state);
    LineEditor* a = field(form->EditA);
    a->setFocus(Qt::TabFocusReason);
    a->setText(kMegabyteAndTwo);
    a->setCursorPosition(static_cast<int>(kMegabyteAndTwo.size()));
    settle();
    int i = 0;
    for (auto _ : state) {
        // Alternately a digit that makes a = 2 a = 21 and the Backspace that takes it back.
        QTest::keyClick(a, (i++ % 2 == 0) ? Qt::Key_1 : Qt::Key_Backspace);
        settle();
    }
    check(state, a->text().size() >= kMegabyteAndTwo.size(), "the text was cut");
}

BENCHMARK(PasteMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(KeystrokeAfterMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();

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
