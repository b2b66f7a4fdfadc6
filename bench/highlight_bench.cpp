// What the highlight circles cost: rendering the looks of the main window's
// four highlights (a designer's paint, which renders them every time, then
// copies one), and a running program's paint of one highlight, which only
// copies a look, beside a bare copy of the same pixels.

#include "Application.h"
#include "BoardImage.h"
#include "template.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <vector>

namespace {

TMainForm* Form = nullptr;

TBoardImage* Board() { return qobject_cast<TBoardImage*>(Form->FindComponent(QStringLiteral("BoardImage1"))); }

TBoardHighlight* Highlight(const char* Name)
{
    return qobject_cast<TBoardHighlight*>(Form->FindComponent(QString::fromLatin1(Name)));
}

// The photograph with its rings, as the board paints it; the first such
// paint has prepared the highlights.
QImage PaintedBoard() { return Board()->PaintToImage(); }

void PaintOn(QImage& Surface, TBoardHighlight* Highlight)
{
    TCanvas canvas(&Surface, {Highlight->Left(), Highlight->Top()});
    Highlight->PaintOn(canvas);
}

void RenderFourHighlights(benchmark::State& State)
{
    QImage surface = PaintedBoard();
    const std::vector<TBoardHighlight*> highlights = {Highlight("Base"), Highlight("IRQ"), Highlight("IEnable"),
                                                      Highlight("WaitSlot8Highlight")};
    for (TBoardHighlight* h : highlights)
        h->SetDesigning(true);
    for (auto _ : State) {
        for (TBoardHighlight* h : highlights)
            PaintOn(surface, h);
        benchmark::ClobberMemory();
    }
    for (TBoardHighlight* h : highlights)
        h->SetDesigning(false);
}

void PaintOneHighlight(benchmark::State& State)
{
    QImage surface = PaintedBoard();
    TBoardHighlight* base = Highlight("Base");
    for (auto _ : State) {
        PaintOn(surface, base);
        benchmark::ClobberMemory();
    }
}

void BareCopyOfALook(benchmark::State& State)
{
    QImage surface = PaintedBoard();
    const TBoardHighlight* base = Highlight("Base");
    for (auto _ : State) {
        QPainter painter(&surface);
        painter.drawImage(QPoint(base->Left(), base->Top()), base->IdleLook().Image());
        painter.end();
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(RenderFourHighlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintOneHighlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCopyOfALook)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    Application->Initialize();
    TMainForm form(nullptr);
    Form = &form;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
