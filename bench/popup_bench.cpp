// How long a popup takes to come up: from the enter notification of the
// main window's base-address circle until the popup's window is on the
// screen (exposed), the first time, when the popup is built around its
// panel, and again, when the hidden popup is only shown. The floor for the
// second is a Qt tool window of the popup's size with nothing in it, hidden
// and shown again on the same window manager: the window system's own part.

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
void WaitUntilHidden(QWidget* Window)
{
    QWindow* window = Window->windowHandle();
    while (window->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    WindowManager::AwaitWithdrawal(window);
}

// Seconds on Clock until the window's expose event, which a filter reads as
// it comes: a loop that only looks after each batch of events would see it
// late, after whatever else the window manager sends around a mapping.
double SecondsUntilExposed(QWidget* Window, const QElapsedTimer& Clock)
{
    class ExposeFilter : public QObject {
    public:
        explicit ExposeFilter(const QElapsedTimer& Clock)
            : FClock(Clock)
        {
        }
        bool eventFilter(QObject* Watched, QEvent* Event) override
        {
            if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed() && FSeconds < 0)
                FSeconds = FClock.nsecsElapsed() / 1e9;
            return false;
        }
        double FSeconds = -1;

    private:
        const QElapsedTimer& FClock;
    } filter(Clock);
    QWindow* window = Window->windowHandle();
    window->installEventFilter(&filter);
    while (filter.FSeconds < 0 && !window->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window->removeEventFilter(&filter);
    return filter.FSeconds < 0 ? Clock.nsecsElapsed() / 1e9 : filter.FSeconds;
}

// Seconds from the enter notification until the popup is exposed.
double TimeToShown(TBoardHighlight* Highlight)
{
    QElapsedTimer clock;
    clock.start();
    Highlight->Perform(CM_MOUSEENTER);
    return SecondsUntilExposed(Highlight->Popup()->Window(), clock);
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
        WaitUntilHidden(base->Popup()->Window());
        State.SetIterationTime(TimeToShown(base));
    }
}

// A window of the popup's flags and size with nothing in it, hidden and shown
// again. As the popup it is also described to the window manager, raised and
// activated as a popup is, so the window manager does for it all it does for
// the popup: the floor of a re-open.
void ToolWindowReopen(benchmark::State& State, bool AsThePopup)
{
    // Owner of the popup, as the main window is; it stays unmapped, as it is
    // for the popup here.
    const std::unique_ptr<TMainForm> form = PreparedForm();
    TBoardHighlight* base = Base(*form);
    TimeToShown(base);
    const QSize size = base->Popup()->Window()->size();
    base->Popup()->Close();
    WaitUntilHidden(base->Popup()->Window());
    QWidget window(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.resize(size);
    window.winId();
    QElapsedTimer clock;
    auto show = [&] {
        clock.start();
        if (AsThePopup)
            WindowManager::DescribeBeforeMapping(window.windowHandle(), form->Window()->windowHandle(), true);
        window.show();
        if (AsThePopup) {
            window.raise();
            window.activateWindow();
        }
        return SecondsUntilExposed(&window, clock);
    };
    show();
    for (auto _ : State) {
        window.hide();
        WaitUntilHidden(&window);
        State.SetIterationTime(show());
    }
}

} // namespace

BENCHMARK(FirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Reopen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(ToolWindowReopen, Bare, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(ToolWindowReopen, AsThePopup, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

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
