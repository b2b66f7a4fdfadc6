#include "MessageWindow.h"

#include "Application.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <utility>

namespace {

struct TWindow {
    std::shared_ptr<const TWndMethod> Procedure;
    std::map<WPARAM, int> Timers; // our timer number to Qt's timer id
};

// One object runs the timers of every window, so a procedure that frees its
// own window never frees the object Qt is delivering a timer event to.
class TTimerHost : public QObject {
public:
    using QObject::QObject;

    std::map<HWND, TWindow> Windows;
    HWND LastHandle = 0;
    bool RefuseNext = false;
    int Holds = 0;

    TWindow* Find(HWND Window)
    {
        const auto found = Windows.find(Window);
        return found == Windows.end() ? nullptr : &found->second;
    }

    void DeliverTick(HWND Window, WPARAM Id)
    {
        const TWindow* window = Find(Window);
        if (!window)
            return;
        // Our own reference keeps the procedure alive should it free its window.
        const std::shared_ptr<const TWndMethod> procedure = window->Procedure;
        TMessage message{WM_TIMER, Id, 0, 0};
        Application->Guarded([&] { (*procedure)(message); });
    }

protected:
    void timerEvent(QTimerEvent* Event) override
    {
        if (Holds > 0)
            return;
        for (const auto& [handle, window] : Windows)
            for (const auto& [id, qtId] : window.Timers)
                if (qtId == Event->timerId()) {
                    DeliverTick(handle, id);
                    return;
                }
    }
};

TTimerHost& Host()
{
    // Freed with the application, which frees its timers.
    static QPointer<TTimerHost> host;
    if (!host)
        host = new TTimerHost(QCoreApplication::instance());
    return *host;
}

} // namespace

HWND AllocateHWnd(TWndMethod Procedure)
{
    TTimerHost& host = Host();
    const HWND handle = ++host.LastHandle;
    host.Windows[handle].Procedure = std::make_shared<const TWndMethod>(std::move(Procedure));
    return handle;
}

void DeallocateHWnd(HWND Window)
{
    TTimerHost& host = Host();
    const TWindow* window = host.Find(Window);
    if (!window)
        return;
    for (const auto& [id, qtId] : window->Timers)
        host.killTimer(qtId);
    host.Windows.erase(Window);
}

bool SetTimer(HWND Window, WPARAM Id, unsigned Milliseconds)
{
    TTimerHost& host = Host();
    TWindow* window = host.Find(Window);
    if (std::exchange(host.RefuseNext, false) || !window)
        return false;
    KillTimer(Window, Id);
    // Shorter periods run at ten milliseconds, as window timers always have;
    // a zero period would make Qt fire at every pass of the loop.
    const int qtId = host.startTimer(std::chrono::milliseconds(std::max(Milliseconds, 10u)));
    if (qtId == 0)
        return false;
    window->Timers[Id] = qtId;
    return true;
}

void KillTimer(HWND Window, WPARAM Id)
{
    TTimerHost& host = Host();
    TWindow* window = host.Find(Window);
    if (!window)
        return;
    const auto timer = window->Timers.find(Id);
    if (timer == window->Timers.end())
        return;
    host.killTimer(timer->second);
    window->Timers.erase(timer);
}

LRESULT DefWindowProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

bool FireTimerNow(HWND Window, WPARAM Id)
{
    TTimerHost& host = Host();
    const TWindow* window = host.Find(Window);
    if (!window || !window->Timers.contains(Id))
        return false;
    host.DeliverTick(Window, Id);
    return true;
}

THoldTimers::THoldTimers() { ++Host().Holds; }

THoldTimers::~THoldTimers() { --Host().Holds; }

TRefuseNextTimer::TRefuseNextTimer()
    : FPrevious(std::exchange(Host().RefuseNext, true))
{
}

TRefuseNextTimer::~TRefuseNextTimer() { Host().RefuseNext = FPrevious; }
