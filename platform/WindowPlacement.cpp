#include "WindowPlacement.h"

namespace {

QPoint TopLeft(const QMargins& Frame) { return {Frame.left(), Frame.top()}; }

QPoint Centred(const QRect& Area, QSize Size)
{
    return Area.topLeft() + QPoint((Area.width() - Size.width()) / 2, (Area.height() - Size.height()) / 2);
}

} // namespace

bool TWindowPlacement::WantsFrame() const { return FState == psNeverShown && FWindowState == wsNormal && !FFilling; }

void TWindowPlacement::FrameExpected(const std::optional<QMargins>& Frame)
{
    if (!Frame) {
        FState = psFrameUnanswered;
        return;
    }
    FState = psFrameExpected;
    FFrame = QSize(Frame->left() + Frame->right(), Frame->top() + Frame->bottom());
    FClientOffset = TopLeft(*Frame);
    NonClientChanged();
}

void TWindowPlacement::KindChanged()
{
    if (FState == psFrameExpected || FState == psFrameUnanswered)
        FState = psNeverShown;
}

void TWindowPlacement::TakeLateAnswer()
{
    if (FState == psFrameUnanswered)
        if (const std::optional<QMargins> frame = FWindow.PublishedFrame())
            FrameExpected(frame);
}

void TWindowPlacement::BoundsAsked(const QRect& Asked)
{
    const QRect bounds = FWindow.Bounds();
    // Moved by the program before it was framed, the window is no longer
    // the window manager's to place.
    if (FState == psAwaitingPlace && Asked.topLeft() != bounds.topLeft())
        FState = psFramed;
    if (Asked.topLeft() != bounds.topLeft())
        FCentredIn.reset();
    FClientWidthAsked = FClientWidthAsked && Asked.width() == bounds.width();
    FClientHeightAsked = FClientHeightAsked && Asked.height() == bounds.height();
}

void TWindowPlacement::FillWorkArea(const QRect& Area)
{
    FFilling = true;
    BoundsAsked(Area);
    FWindow.ChangeBounds(Area);
}

void TWindowPlacement::WorkAreaChanged(const QRect& Area)
{
    if (FFilling)
        FillWorkArea(Area);
}

// Before the first show the position is the first show's to choose. A shown
// window is placed by its frame as the window system knows it, unless the
// window manager has still to place it; a hidden one takes its place when it
// is shown again.
void TWindowPlacement::Apply()
{
    if (FApplying)
        return;
    FApplying = true;
    if ((FState == psSettling || FState == psFramed) && FWindow.Shown())
        FWindow.MoveWindow(FWindow.Bounds().topLeft() + TopLeft(FWindow.PublishedFrame().value_or(QMargins())));
    FWindow.SizeWindow(FFrame);
    FApplying = false;
}

bool TWindowPlacement::FrameReported() const
{
    if (!FWindow.Shown() || !FWindow.Exposed())
        return false;
    // A window with a frame is framed with one again: a frame of nothing
    // meanwhile is what a busy window manager still publishes of the window
    // it was letting go of.
    const std::optional<QMargins> frame = FWindow.PublishedFrame();
    return frame && !(frame->isNull() && FState == psSettling && !FFrame.isNull());
}

QRect TWindowPlacement::OuterBox() const
{
    return FWindow.WindowBox().marginsAdded(FWindow.PublishedFrame().value_or(QMargins()));
}

QSize TWindowPlacement::FrameSize() const
{
    // Until the window is framed, and while it is hidden, the last known
    // frame stands (none before the first show).
    return FrameReported() ? OuterBox().size() - FWindow.WindowBox().size() : FFrame;
}

bool TWindowPlacement::NonClientChanged()
{
    const QSize nonClient = FrameSize() + QSize(0, FWindow.MenuHeight());
    if (nonClient == FNonClient)
        return false;
    const QSize change = nonClient - FNonClient;
    FNonClient = nonClient;
    FFrame = FrameSize();
    if (FWindow.StateHeld())
        return false; // the window manager decides the bounds
    const QSize keep(FClientWidthAsked ? change.width() : 0, FClientHeightAsked ? change.height() : 0);
    const QRect bounds = FWindow.Bounds();
    const QSize size = bounds.size() + keep;
    const QPoint placed = FCentredIn                                 ? Centred(*FCentredIn, size)
                          : FWindow.Shown() && FPlacedByWindowManager ? OuterBox().topLeft()
                                                                      : bounds.topLeft();
    // Limits taken from a size asked of the client follow it, first, so that
    // the old ones cannot clamp the new size.
    FApplying = true;
    FWindow.ShiftLimits(keep);
    FWindow.ChangeBounds(QRect(placed, size));
    FApplying = false;
    Apply();
    return true;
}

// With the frame expected, the window goes inside it: Qt, which learns of the
// frame only later, would put the window where the frame goes and then move
// it once framed.
void TWindowPlacement::ShowFirst(std::optional<QPoint> Place)
{
    FPlacedByWindowManager = !Place;
    if (!Place) {
        FState = psAwaitingPlace; // the window manager's place is taken as it is
        return;
    }
    FWindow.TakeBounds(QRect(*Place, FWindow.Bounds().size()));
    if (FState == psFrameExpected)
        FWindow.PlaceWindow(*Place + FClientOffset);
    else
        FWindow.PlaceOuter(*Place);
    FState = psSettling;
}

void TWindowPlacement::ShowCentredFirst(const QRect& Area)
{
    ShowFirst(Centred(Area, FWindow.Bounds().size()));
    FCentredIn = Area;
}

void TWindowPlacement::ShowCentredAgain(const QRect& Area)
{
    const QRect centred(Centred(Area, FWindow.Bounds().size()), FWindow.Bounds().size());
    BoundsAsked(centred);
    FWindow.ChangeBounds(centred);
    ShowAgain();
    FCentredIn = Area;
}

void TWindowPlacement::ShowAgain()
{
    if (!FWindow.Shown())
        FWindow.AwaitWithdrawal();
    // Shown while minimised, the window comes back, where the window manager
    // still keeps it unless it was hidden meanwhile.
    const bool keptByWindowManager = FWindowState == wsMinimized && FWindow.Shown();
    if (FWindowState == wsMinimized)
        FWindowState = wsNormal;
    if (keptByWindowManager)
        return;
    if (FWindowState != wsNormal) {
        if (FState == psHidden)
            FState = psFramed; // the window manager sizes and places it
        return;
    }
    PlaceAgain();
}

// Hidden, the window was let go by the window manager, which may no longer
// report a frame for it until it frames it again: it is placed by its window,
// inside the frame as the window system still knows it or as it was last
// framed. It stands where its bounds say, whoever placed it first.
void TWindowPlacement::PlaceAgain()
{
    FState = psSettling;
    FPlacedByWindowManager = false;
    const std::optional<QMargins> frame = FWindow.PublishedFrame();
    const QPoint client = frame && !frame->isNull() ? TopLeft(*frame) : FClientOffset;
    FWindow.PlaceWindowAgain(FWindow.Bounds().topLeft() + client);
}

void TWindowPlacement::FrameMayHaveChanged()
{
    if (FApplying || !FrameReported())
        return;
    const bool settling = FState == psSettling;
    const QRect lastSeen = std::exchange(FLastSeen, OuterBox());
    const QMargins frame = *FWindow.PublishedFrame();
    FClientOffset = TopLeft(frame);
    // The first frame reported may still stand where the window manager has
    // not yet put the window: it fits the size, and the place comes next.
    const bool changed = NonClientChanged();
    FState = psFramed;
    FCentredIn.reset();
    if (changed)
        return;
    const QRect outer = OuterBox();
    if (!FWindow.StateHeld())
        FWindow.FrameSeen(frame);
    // Just framed, the window stands where it was put; should the window
    // manager have put it elsewhere, it goes there now.
    if (settling && outer.topLeft() != FWindow.Bounds().topLeft() && FWindowState == wsNormal) {
        Apply();
        return;
    }
    // The window moved or was resized from outside: take its bounds. In the
    // normal state a place or a size as it was at the last look is no
    // change: the window system has still to carry out the program's own (a
    // window manager may resize a window before it moves it).
    if (FWindow.StateHeld()) {
        FWindow.TakeBounds(outer);
        return;
    }
    QRect taken = FWindow.Bounds();
    if (outer.topLeft() != lastSeen.topLeft())
        taken.moveTopLeft(outer.topLeft());
    if (outer.size() != lastSeen.size())
        taken.setSize(outer.size());
    FWindow.TakeBounds(taken);
}

void TWindowPlacement::SetWindowState(TWindowState Value) { FWindowState = Value; }

// A hidden window's state changes only as the window manager lets go of it;
// the form's state is what it shows with next.
void TWindowPlacement::StateChanged(TWindowState Value)
{
    if (FWindow.Shown())
        FWindowState = Value;
}

void TWindowPlacement::Activate()
{
    FWindow.RequestActivation();
    if (FWindow.Shown())
        FWindow.ActivateForUser();
}
