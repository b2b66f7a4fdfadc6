// How long a layout takes to read as it grows to the size limit: a form
// holding as many labels as the bytes allow, each named, which is what makes
// the reader look names up. The argument is the layout's size in bytes.

#include "Application.h"
#include "Form.h"
#include "Layout.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

namespace {

// A layout of at most Size bytes: the root form and labels up to the size.
QByteArray LayoutOf(qsizetype Size)
{
    const QByteArray open = "<object class=\"TForm\" name=\"Big\">\n";
    const QByteArray close = "</object>\n";
    QByteArray layout = open;
    for (int i = 0;; ++i) {
        const QByteArray label = "<object class=\"TLabel\" name=\"L" + QByteArray::number(i) + "\"/>\n";
        if (layout.size() + label.size() + close.size() > Size)
            break;
        layout += label;
    }
    return layout + close;
}

void ReadLayout(benchmark::State& State)
{
    const QByteArray layout = LayoutOf(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto form = std::make_unique<TForm>(nullptr);
        State.ResumeTiming();
        ReadLayout(form.get(), layout, QStringLiteral("big.xml"));
        // Only the read is timed, not the form's end.
        State.PauseTiming();
        State.counters["components"] = form->ComponentCount();
        form.reset();
        State.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ReadLayout)->Arg(LayoutSize / 16)->Arg(LayoutSize)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    Application->Initialize();
    RegisterStandardClasses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
