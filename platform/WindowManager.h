#pragma once
// What the layer knows of the window manager: the frame it puts around a
// window, asked before the window is mapped or taken from the last one
// seen; when it has framed a window; and what each window is to it (whose
// window it is, whether the taskbar lists it). Forms ask here; only this
// place speaks to the window system past Qt.

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWindow;

namespace WindowManager {

// Changed runs (once per turn of the event loop) after any window property
// changed: the window manager publishes a frame as a property, and Qt reads
// it then without telling anyone. One watcher: a later one replaces it.
void WatchFrames(std::function<void()> Changed);

// Exposed runs each time the window system has put Window on the screen,
// until Context is freed.
void WatchExposure(QWindow* Window, const QObject* Context, std::function<void()> Exposed);

// The frame Window will have once mapped: the last frame seen around a
// mapped window of the same kind, else asked of the window manager before
// mapping (the desktop standard's frame-extents request) with a short
// bounded wait; none when it does not answer in time (KWin never does, a
// busy one may not). What was seen comes first: mutter answers the request
// with a normal window's frame whatever the window's type. Creates the
// window system's window, not mapping it.
std::optional<QMargins> ExpectedFrame(QWindow* Window);

// Before mapping again a window that was hidden: waits, briefly and with a
// bound, until the window manager has withdrawn it, as the inter-client
// conventions ask. A window manager still busy with the withdrawal would
// otherwise wipe the states set for the new mapping (maximised, kept off
// the taskbar) after they were set. A window hidden before the window
// manager ever took it has no state property and is mapped again at once.
void AwaitWithdrawal(QWindow* Window);

// The frame the window manager has published around Window, in the
// window's own pixels; none before it has. On platforms where the window
// system knows a window's frame from its creation, that frame.
std::optional<QMargins> PublishedFrame(const QWindow* Window);

// A frame seen around a mapped window in the normal state, kept for windows
// of its kind.
void FrameSeen(const QWindow* Window, const QMargins& Frame);

// Before each mapping (the window manager forgets a window's states when
// it is withdrawn), and before its frame is asked (the frame follows the
// kind): a window that belongs to Owner is transient for it and stays out
// of the taskbar; with no Owner it stands on its own. A tool window has a
// title bar and a close box and, where the window manager lets the program
// say so, neither minimise nor maximise: a utility window with Motif hints
// against them, or a toolbar under openbox, which reads no Motif functions.
void DescribeBeforeMapping(QWindow* Window, QWindow* Owner, bool ToolWindow);

// Asks the window manager to activate the shown Window as a pager would, on
// the user's behalf: a window manager that prevents focus stealing (xfwm4)
// refuses a program's own request when the user's last input went to
// another of its windows.
void Activate(QWindow* Window);

// Destroyed runs, as the event comes in, if the window system destroys
// Window while Context lives, from outside the program (another client,
// such as xdotool's windowclose): Qt does not notice, and would go on
// treating the window as open.
void WatchDestruction(QWindow* Window, const QObject* Context, std::function<void()> Destroyed);

} // namespace WindowManager
