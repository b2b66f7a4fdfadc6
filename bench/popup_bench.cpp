// How long a popup takes to come up: from the enter notification of the
// main window's base-address circle until the popup's window is on the
// screen (exposed), the first time, when the popup is built around its
// panel, and again, when the hidden popup is only shown. The floor for the
// second is a bare Qt tool window of the popup's size hidden and shown again
// on the same window manager: the window system's own part.

#include "Application.h"
#include "BoardImage.h"
#include "WindowManager.h"
#include "template.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>
#include <memory>

namespace {

// The main window's layout, its board painted once: the design position
// taken and the menu entries added.
std::unique_ptr<TMainForm> PreparedForm()
{
    auto form = std::make_unique<TMainForm>(nullptr);
    qobject_cast<TBoardImage*>(form->FindComponent(QStringLiteral("BoardImage1")))->PaintToImage();
    return form;
}

TBoardHighlight* Base(const TMainForm& Form)
{
    return qobject_cast<TBoardHighlight*>(Form.FindComponent(QStringLiteral("Base")));
}

// Hidden counts only once the window manager has let the window go: a person
// comes back to a circle long after its popup went, and a window shown again
// while the window manager is still busy with it can lose its states.
void WaitUntilExposed(QWidget* Window, bool Exposed)
{
    QWindow* window = Window->windowHandle();
    while (window->isExposed() != Exposed)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (!Exposed)
        WindowManager::AwaitWithdrawal(window);
}

void WaitUntilExposed(const TPopupForm* Popup, bool Exposed) { WaitUntilExposed(Popup->Window(), Exposed); }

// Seconds from the enter notification until the popup is exposed.
double TimeToShown(TBoardHighlight* Highlight)
{
    QElapsedTimer clock;
    clock.start();
    Highlight->Perform(CM_MOUSEENTER);
    WaitUntilExposed(Highlight->Popup(), true);
    return clock.nsecsElapsed() / 1e9;
}

void FirstOpen(benchmark::State& State)
{
    for (auto _ : State) {
        const std::unique_ptr<TMainForm> form = PreparedForm();
        State.SetIterationTime(TimeToShown(Base(*form)));
    }
}

void Reopen(benchmark::State& State)
{
    const std::unique_ptr<TMainForm> form = PreparedForm();
    TBoardHighlight* base = Base(*form);
    TimeToShown(base);
    for (auto _ : State) {
        base->Popup()->Close();
        WaitUntilExposed(base->Popup(), false);
        State.SetIterationTime(TimeToShown(base));
    }
}

// A window with the popup's flags and size and nothing in it, shown again.
void BareToolWindowReopen(benchmark::State& State)
{
    QSize size;
    {
        const std::unique_ptr<TMainForm> form = PreparedForm();
        TimeToShown(Base(*form));
        size = Base(*form)->Popup()->Window()->size();
    }
    QWidget window(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.resize(size);
    window.show();
    WaitUntilExposed(&window, true);
    for (auto _ : State) {
        window.hide();
        WaitUntilExposed(&window, false);
        QElapsedTimer clock;
        clock.start();
        window.show();
        WaitUntilExposed(&window, true);
        State.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}

} // namespace

BENCHMARK(FirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Reopen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BareToolWindowReopen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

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
