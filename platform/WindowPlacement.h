#pragma once
// Where a form's window stands and how big it is, against the frame the
// window manager puts around it.
//
// A form's bounds are its outer bounds, frame included; each axis keeps what
// was last asked of it: an outer size, or a client size (ClientWidth,
// ClientHeight). The frame and the menu bar, known only once the window is
// shown and free to change later, never alter what was asked. A window the
// program placed stands where it was put once framed, whatever the window
// manager did; the window manager's own place is taken as it is, and so is
// a move or resize from outside, but not a look taken before the window
// system has carried out the program's own.
//
// The placement speaks to no window system: the form tells it what happened
// and it answers through TPlacedWindow, which a model of a window manager
// can play as well as a real window.

#include "Types.h"

#include <QMargins>
#include <QRect>
#include <optional>

// What the placement reads from the form's window and asks of it.
class TPlacedWindow {
public:
    // The window's box, frame excluded.
    virtual QRect WindowBox() const = 0;
    // The frame the window manager has published around the window; none
    // before it has. A window may be put on the screen before its frame is
    // published, and a box measured then is not where it stands.
    virtual std::optional<QMargins> PublishedFrame() const = 0;
    // The window is shown (minimised counts as shown).
    virtual bool Shown() const = 0;
    // The window system has put the shown window on the screen.
    virtual bool Exposed() const = 0;
    // The window system holds the window maximised or minimised.
    virtual bool StateHeld() const = 0;
    // The height the menu bar takes from the window, 0 without one.
    virtual int MenuHeight() const = 0;

    // The form's outer bounds: read, changed through the form's own rules
    // (limits, realignment), or taken as they are where the window already is.
    virtual QRect Bounds() const = 0;
    virtual void ChangeBounds(const QRect& Outer) = 0;
    virtual void TakeBounds(const QRect& Outer) = 0;
    // Limits of the form's size move with a client size they were taken from.
    virtual void ShiftLimits(QSize By) = 0;
    // The window takes the form's size, less Frame, within the form's limits.
    virtual void SizeWindow(QSize Frame) = 0;
    // Before mapping: the window's top-left corner, or its outer one when
    // the frame is not known.
    virtual void PlaceWindow(QPoint WindowTopLeft) = 0;
    virtual void PlaceOuter(QPoint OuterTopLeft) = 0;
    // Before mapping again: where the window goes, asked so that the window
    // manager does not place it anew.
    virtual void PlaceWindowAgain(QPoint WindowTopLeft) = 0;
    // A shown window moves to this top-left corner of its own.
    virtual void MoveWindow(QPoint WindowTopLeft) = 0;
    // A frame seen around the window, kept for windows of its kind.
    virtual void FrameSeen(const QMargins& Frame) = 0;
    // Waits until the window manager has let go of the hidden window.
    virtual void AwaitWithdrawal() = 0;
    // Raises the window and asks the window system to make it the active
    // one: the program's own request, which a window manager that prevents
    // focus stealing may refuse (xfwm4, when the user's last input went to
    // another of the program's windows).
    virtual void RequestActivation() = 0;
    // Asks the window manager to activate the shown window on the user's
    // behalf, as a pager does; that request it grants.
    virtual void ActivateForUser() = 0;

protected:
    ~TPlacedWindow() = default;
};

class TWindowPlacement {
public:
    enum TState {
        psNeverShown,
        // Not shown yet, with the frame the window manager said it will have.
        psFrameExpected,
        // Not shown yet, the frame asked and left unanswered: the frame's
        // corner goes where the window is placed, whatever the frame.
        psFrameUnanswered,
        // Shown for the window manager to place, not framed yet.
        psAwaitingPlace,
        // Shown where the program put it, not framed yet.
        psSettling,
        // On the screen with its frame: moves from outside are taken.
        psFramed,
        // Hidden after a show: it comes back where its bounds say.
        psHidden,
    };

    explicit TWindowPlacement(TPlacedWindow& Window)
        : FWindow(Window)
    {
    }

    TState State() const { return FState; }
    bool ShownBefore() const
    {
        return FState != psNeverShown && FState != psFrameExpected && FState != psFrameUnanswered;
    }
    TWindowState WindowState() const { return FWindowState; }
    // What the window manager adds around the window with the menu bar.
    QSize NonClient() const { return FNonClient; }

    // Whether the window manager should be asked for the frame now: a
    // window not yet shown, in the normal state and not filling the work
    // area (the window manager sizes that one itself), not asked already.
    bool WantsFrame() const;
    // The frame the window will have, as far as it is known before the
    // window is mapped: none where the window manager leaves the request
    // unanswered, which is no word that the window will have no frame.
    void FrameExpected(const std::optional<QMargins>& Frame);
    // The window changed its kind: a frame expected was for the old one.
    void KindChanged();
    // Before the first show: a window manager too busy to answer the frame
    // request in time may have answered it since.
    void TakeLateAnswer();

    // The form's bounds are about to change to Asked.
    void BoundsAsked(const QRect& Asked);
    void ClientWidthAsked() { FClientWidthAsked = true; }
    void ClientHeightAsked() { FClientHeightAsked = true; }
    // The form fills the work area, which is now Area.
    void FillWorkArea(const QRect& Area);
    void StopFilling() { FFilling = false; }
    void WorkAreaChanged(const QRect& Area);

    // The window takes the form's bounds.
    void Apply();
    // The menu bar came or went.
    void MenuChanged() { NonClientChanged(); }
    // Before the first show: the window's outer box goes to Place; none
    // leaves the place to the window manager.
    void ShowFirst(std::optional<QPoint> Place);
    // Before the first show: the window's outer box goes to the centre of
    // Area, and stays there as its frame becomes known.
    void ShowCentredFirst(const QRect& Area);
    // Before a later show: the window comes back where its bounds say, or
    // to the centre of Area.
    void ShowAgain();
    void ShowCentredAgain(const QRect& Area);
    void Hidden() { FState = psHidden; }
    // The window system may have framed, re-framed or moved the window.
    void FrameMayHaveChanged();
    // The state the window shows with next.
    void SetWindowState(TWindowState Value);
    // The window system changed the shown window's state.
    void StateChanged(TWindowState Value);
    // The window becomes the active one, even where the window manager
    // refuses the program's own request.
    void Activate();

private:
    // Applies the rule above when the frame or the menu bar changed.
    bool NonClientChanged();
    // Whether the shown window has been framed: put on the screen with its
    // frame published.
    bool FrameReported() const;
    // The window's box with the frame last published, none before.
    QRect OuterBox() const;
    QSize FrameSize() const;
    void PlaceAgain();

    TPlacedWindow& FWindow;
    TState FState = psNeverShown;
    // The first show left the place to the window manager: a frame that
    // changes keeps the window where the window manager put it.
    bool FPlacedByWindowManager = false;
    TWindowState FWindowState = wsNormal;
    QSize FFrame{0, 0};
    // Where the window starts inside the outer bounds, as last framed.
    QPoint FClientOffset{0, 0};
    QSize FNonClient{0, 0};
    bool FClientWidthAsked = false;
    bool FClientHeightAsked = false;
    bool FFilling = false;
    // The window's outer box when the placement last looked at it framed.
    QRect FLastSeen;
    // Shown centred in this area and not framed yet.
    std::optional<QRect> FCentredIn;
    // The window takes the outcome of a change in one step, not each step
    // on the way; what it reports meanwhile is its own echo.
    bool FApplying = false;
};
