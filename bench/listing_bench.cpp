// How long the installed-cards window takes to list what the driver counts:
// the supporter's whole set-up on a bare main window, with the substitute
// driver answering the count from its own process and a lister that names every card, as the demo
// host's does. The last count is one no machine can hold.

#include "Application.h"
#include "Form.h"
#include "LLZELDRV.h"
#include "Library.h"
#include "Seams.h"
#include "SetupSupporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

void ListCards(benchmark::State& State)
{
    qputenv("ZELDRV_NUM_CARDS", QByteArray::number(State.range(0)));
    const TestProgramDirectory driver(QStringLiteral(ZELDRV_DIR));
    for (auto _ : State) {
        TForm main(nullptr);
        Application->SetMainForm(&main);
        auto* supporter = new TSetupSupporter(&main);
        supporter->SetCardNameA(QStringLiteral("QTR-40"));
        supporter->SetOnGetCardString([](TObject*, int CardIndex) {
            return QStringLiteral("QTR-40 number %1").arg(CardIndex + 1);
        });
        supporter->CreateSupportWindows();
        while (supporter->LookingForCards())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Application->SetMainForm(nullptr);
    }
}

} // namespace

BENCHMARK(ListCards)->Arg(1000)->Arg(100000)->Arg(2147483647)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
