#pragma once
// Hidden message windows: a handle with a window procedure and numbered
// timers, for components that need ticks but have no window of their own.
// Timers run on Qt's event loop, so they also tick inside the modal loops of
// message boxes.

#include "Messages.h"

#include <cstdint>
#include <functional>

// 0 is no window; a freed window's handle is never given out again.
using HWND = std::uintptr_t;
using TWndMethod = std::function<void(TMessage& Message)>;

HWND AllocateHWnd(TWndMethod Procedure);
// Kills the window's timers; no message reaches its procedure afterwards,
// even when it frees its own window while handling one.
void DeallocateHWnd(HWND Window);

// Delivers WM_TIMER with WParam = Id to the window every Milliseconds until
// killed; setting a running timer again restarts it with the new period.
// False when the window is unknown or the platform refuses the timer.
bool SetTimer(HWND Window, WPARAM Id, unsigned Milliseconds);
// Harmless when no such timer runs.
void KillTimer(HWND Window, WPARAM Id);
LRESULT DefWindowProc(HWND Window, unsigned Msg, WPARAM WParam, LPARAM LParam);

// Test seams. FireTimerNow delivers a running timer's tick at once, as the end
// of its period would; false when no such timer runs.
bool FireTimerNow(HWND Window, WPARAM Id);

// While one lives, timers tick only through FireTimerNow: a test that
// decides when time passes replays the same way however fast it runs.
class THoldTimers {
public:
    THoldTimers();
    ~THoldTimers();
    THoldTimers(const THoldTimers&) = delete;
    THoldTimers& operator=(const THoldTimers&) = delete;
};

// While one lives, the next SetTimer is refused, as when the system has no
// timers left.
class TRefuseNextTimer {
public:
    TRefuseNextTimer();
    ~TRefuseNextTimer();
    TRefuseNextTimer(const TRefuseNextTimer&) = delete;
    TRefuseNextTimer& operator=(const TRefuseNextTimer&) = delete;

private:
    bool FPrevious;
};
