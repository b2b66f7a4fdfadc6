// Window placement against window managers as they behave, one row per way:
// each row is what the form and the window manager do, in order, and where
// the form's bounds and its window end up. The window manager is a model;
// FormGeometryCases.h holds the same rules against real ones.

#include "Application.h"
#include "Form.h"
#include "RowNames.h"
#include "WindowPlacement.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <vector>

namespace {

// A window as a window manager treats it: framed once it is exposed, maybe
// somewhere else than asked, maximised and minimised, let go when hidden.
class TModelWindow : public TPlacedWindow {
public:
    TWindowPlacement Placement{*this};
    QRect FormBounds{0, 0, 320, 240};
    QRect Box{0, 0, 320, 240};
    // The frame the window manager has published: none until it framed the
    // window, and none once it has let go of it.
    std::optional<QMargins> Reported;
    bool Mapped = false, Visible = false, Held = false, Active = false;
    // The window manager refuses the program's own activation request.
    bool RefusesActivation = false;
    // The window system carries out a move of the shown window only later,
    // as a busy X server and window manager do.
    bool MovesLate = false;
    // Where the frame's corner was asked to go before the frame was known.
    std::optional<QPoint> OuterAsked;
    QRect Restored;
    QStringList Log;

    QRect WindowBox() const override { return Box; }
    std::optional<QMargins> PublishedFrame() const override { return Reported; }
    bool Shown() const override { return Mapped; }
    bool Exposed() const override { return Visible; }
    bool StateHeld() const override { return Held; }
    int MenuHeight() const override { return 0; }
    QRect Bounds() const override { return FormBounds; }
    void ChangeBounds(const QRect& Outer) override
    {
        FormBounds = Outer;
        Placement.Apply();
    }
    void TakeBounds(const QRect& Outer) override { FormBounds = Outer; }
    void ShiftLimits(QSize) override {}
    void SizeWindow(QSize Frame) override { Box.setSize(FormBounds.size() - Frame); }
    void PlaceWindow(QPoint At) override { Box.moveTopLeft(At); }
    void PlaceOuter(QPoint At) override { OuterAsked = At; }
    void PlaceWindowAgain(QPoint At) override
    {
        Box.moveTopLeft(At);
        Log << QStringLiteral("placed again at %1,%2").arg(At.x()).arg(At.y());
    }
    void MoveWindow(QPoint At) override
    {
        if (!MovesLate)
            Box.moveTopLeft(At);
    }
    void FrameSeen(const QMargins&) override {}
    void AwaitWithdrawal() override { Log << QStringLiteral("withdrawal awaited"); }
    void RequestActivation() override
    {
        if (RefusesActivation)
            Log << QStringLiteral("activation refused");
        else
            Active = true;
    }
    void ActivateForUser() override { Active = Mapped; }
};

using Step = std::function<void(TModelWindow&)>;

// What the form does.

// The frame the window manager answers before the first show; none from a
// silent one.
Step ExpectFrame(std::optional<QMargins> Frame = std::nullopt)
{
    return [=](TModelWindow& w) {
        if (w.Placement.WantsFrame())
            w.Placement.FrameExpected(Frame);
    };
}

Step KindChanged()
{
    return [](TModelWindow& w) { w.Placement.KindChanged(); };
}

Step ClientSize(int Width, int Height)
{
    return [=](TModelWindow& w) {
        const QSize outer = QSize(Width, Height) + w.Placement.NonClient();
        const QRect asked(w.FormBounds.topLeft(), outer);
        w.Placement.BoundsAsked(asked);
        w.ChangeBounds(asked);
        w.Placement.ClientWidthAsked();
        w.Placement.ClientHeightAsked();
    };
}

Step MoveTo(int Left, int Top)
{
    return [=](TModelWindow& w) {
        const QRect asked(QPoint(Left, Top), w.FormBounds.size());
        w.Placement.BoundsAsked(asked);
        w.ChangeBounds(asked);
    };
}

// Shows the window; the first show puts it at Place, or leaves it to the
// window manager.
Step Show(std::optional<QPoint> Place = std::nullopt)
{
    return [=](TModelWindow& w) {
        if (w.Placement.ShownBefore()) {
            w.Placement.ShowAgain();
        } else {
            w.Placement.TakeLateAnswer();
            w.Placement.Apply();
            w.Placement.ShowFirst(Place);
        }
        w.Mapped = true;
    };
}

// Shows the window centred in Area, the first time or again.
Step ShowCentred(QRect Area)
{
    return [=](TModelWindow& w) {
        if (w.Placement.ShownBefore()) {
            w.Placement.ShowCentredAgain(Area);
        } else {
            w.Placement.TakeLateAnswer();
            w.Placement.Apply();
            w.Placement.ShowCentredFirst(Area);
        }
        w.Mapped = true;
    };
}

Step Hide()
{
    return [](TModelWindow& w) {
        w.Placement.Hidden();
        w.Mapped = w.Visible = false;
        w.Reported = {};
    };
}

Step FillWorkArea(QRect Area)
{
    return [=](TModelWindow& w) { w.Placement.FillWorkArea(Area); };
}

// What the window manager does.

// Frames the shown window; where the program asked for the frame's corner,
// or at OuterAt, or where the window stands.
Step Frame(QMargins Frame, std::optional<QPoint> OuterAt = std::nullopt)
{
    return [=](TModelWindow& w) {
        w.Reported = Frame;
        w.Visible = true;
        if (const std::optional<QPoint> at = OuterAt ? OuterAt : std::exchange(w.OuterAsked, std::nullopt))
            w.Box.moveTopLeft(*at + QPoint(Frame.left(), Frame.top()));
        w.Placement.FrameMayHaveChanged();
    };
}

// Answers the frame request after the program stopped waiting for the
// answer, as a busy mutter does.
Step AnswerLate(QMargins Frame)
{
    return [=](TModelWindow& w) { w.Reported = Frame; };
}

// Publishes a frame of nothing for the window shown again before framing it
// anew, as a busy openbox does.
Step PublishNoFrame()
{
    return [](TModelWindow& w) {
        w.Reported = QMargins();
        w.Visible = true;
        w.Placement.FrameMayHaveChanged();
    };
}

// Puts the window on the screen before publishing its frame, as mutter and
// KWin may.
Step Expose()
{
    return [](TModelWindow& w) {
        w.Visible = true;
        w.Placement.FrameMayHaveChanged();
    };
}

Step UserMoves(QPoint Outer)
{
    return [=](TModelWindow& w) {
        w.Box.moveTopLeft(Outer + QPoint(w.Reported->left(), w.Reported->top()));
        w.Placement.FrameMayHaveChanged();
    };
}

Step Maximise(QRect WorkArea)
{
    return [=](TModelWindow& w) {
        w.Held = true;
        w.Restored = w.Box;
        w.Box = WorkArea.marginsRemoved(*w.Reported);
        w.Placement.StateChanged(wsMaximized);
        w.Placement.FrameMayHaveChanged();
    };
}

Step Restore()
{
    return [](TModelWindow& w) {
        w.Held = false;
        w.Box = w.Restored;
        w.Placement.StateChanged(wsNormal);
        w.Placement.FrameMayHaveChanged();
    };
}

// Minimised, the window stays mapped, as mutter keeps it.
Step MinimiseKeepingItMapped()
{
    return [](TModelWindow& w) {
        w.Held = true;
        w.Visible = false;
        w.Placement.StateChanged(wsMinimized);
    };
}

Step WorkAreaChanged(QRect Area)
{
    return [=](TModelWindow& w) { w.Placement.WorkAreaChanged(Area); };
}

Step MoveLate()
{
    return [](TModelWindow& w) { w.MovesLate = true; };
}

// Any property of any window changed: the placement looks again.
Step LookAgain()
{
    return [](TModelWindow& w) { w.Placement.FrameMayHaveChanged(); };
}

// Refuses the program's own activation requests from now on, as xfwm4 does
// when the user's last input went to another of the program's windows.
Step RefuseActivation()
{
    return [](TModelWindow& w) { w.RefusesActivation = true; };
}

Step TakeFocus()
{
    return [](TModelWindow& w) { w.Placement.Activate(); };
}

const QMargins Framing(4, 24, 4, 4);
const QMargins ThinFraming(2, 20, 2, 2);

// A window of 300 by 200 asked of its client, put at 40,60 and framed there.
std::vector<Step> Framed(std::vector<Step> Then = {})
{
    std::vector<Step> steps{ExpectFrame(Framing), ClientSize(300, 200), Show(QPoint(40, 60)), Frame(Framing)};
    steps.insert(steps.end(), Then.begin(), Then.end());
    return steps;
}

struct PlacementCase {
    const char* Name;
    std::vector<Step> Steps;
    QRect Bounds;
    std::optional<QRect> Window;
    TWindowPlacement::TState State = TWindowPlacement::psFramed;
    TWindowState WindowState = wsNormal;
    QStringList Log = {};
    bool Active = false;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.Name; }

const PlacementCase PlacementCases[] = {
    {"AnswersTheFrameRequest", Framed(), {40, 60, 308, 228}, QRect(44, 84, 300, 200)},
    {"NeverAnswers",
     {ExpectFrame(), ClientSize(300, 200), Show(QPoint(40, 60)), Frame(Framing)},
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200)},
    {"NotFramedYet",
     {ExpectFrame(Framing), ClientSize(300, 200), Show(QPoint(40, 60))},
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200),
     TWindowPlacement::psSettling},
    {"PutOnTheScreenBeforeItsFrameIsPublished",
     {ExpectFrame(Framing), ClientSize(300, 200), Show(QPoint(40, 60)), Expose()},
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200),
     TWindowPlacement::psSettling},
    {"ShownAgainAndPutOnTheScreenBeforeItsFrameIsPublished",
     Framed({Hide(), Show(), Expose()}),
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200),
     TWindowPlacement::psSettling,
     wsNormal,
     {"withdrawal awaited", "placed again at 44,84"}},
    // KWin leaves the frame request unanswered.
    {"CentredBeforeItsFrameIsKnown",
     {ExpectFrame(), ClientSize(300, 200), ShowCentred({0, 0, 800, 600}), Frame(Framing)},
     {246, 186, 308, 228},
     QRect(250, 210, 300, 200)},
    {"CentredWithTheFrameAnsweredLate",
     {ExpectFrame(), ClientSize(300, 200), AnswerLate(Framing), ShowCentred({0, 0, 800, 600})},
     {246, 186, 308, 228},
     QRect(250, 210, 300, 200),
     TWindowPlacement::psSettling},
    // On the main window, wherever it went meanwhile.
    {"CentredAgain",
     {ExpectFrame(Framing), ClientSize(300, 200), ShowCentred({0, 0, 800, 600}), Frame(Framing), Hide(),
      ShowCentred({800, 0, 800, 600}), Frame(Framing)},
     {1046, 186, 308, 228},
     QRect(1050, 210, 300, 200),
     TWindowPlacement::psFramed,
     wsNormal,
     {"withdrawal awaited", "placed again at 1050,210"}},
    {"FramesElsewhere",
     {ExpectFrame(Framing), ClientSize(300, 200), Show(QPoint(40, 60)), Frame(Framing, QPoint(0, 0))},
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200)},
    {"FramesAgainWithAnotherFrame", Framed({Frame(ThinFraming)}), {40, 60, 304, 222}, QRect(42, 80, 300, 200)},
    {"PlacesTheWindowItself",
     {ClientSize(300, 200), Show(), Frame(Framing, QPoint(100, 120))},
     {100, 120, 308, 228},
     QRect(104, 144, 300, 200)},
    {"ShownAgainBeforeTheWindowManagerLetGo",
     {Show(), Frame(Framing, QPoint(100, 120)), Hide(), Show(), PublishNoFrame()},
     {100, 120, 320, 240},
     QRect(104, 144, 312, 212),
     TWindowPlacement::psSettling,
     wsNormal,
     {"withdrawal awaited", "placed again at 104,144"}},
    // Framed anew, with another frame, it is first seen where Qt has not yet
    // heard of its place.
    {"PlacedByTheWindowManagerAndFramedAnewWhenShownAgain",
     {Show(), Frame(Framing, QPoint(100, 120)), Hide(), Show(), Frame(ThinFraming, QPoint(-2, -20))},
     {100, 120, 320, 240},
     QRect(102, 140, 316, 218),
     TWindowPlacement::psFramed,
     wsNormal,
     {"withdrawal awaited", "placed again at 104,144"}},
    {"MovedByTheProgramBeforeFramed",
     {ClientSize(300, 200), Show(), MoveTo(50, 70)},
     {50, 70, 300, 200},
     std::nullopt},
    // mutter, when busy, answers the frame request late, frames the window
    // around where it stands and resizes it to fit before it moves it into
    // its frame's place.
    {"LookedAtBeforeItsMoveIsCarriedOut",
     {ExpectFrame(), MoveLate(), Show(QPoint(40, 60)), Frame(Framing, QPoint(36, 36)), LookAgain()},
     {40, 60, 320, 240},
     QRect(40, 60, 312, 212)},
    {"MovedByTheUser", Framed({UserMoves(QPoint(200, 150))}), {200, 150, 308, 228}, QRect(204, 174, 300, 200)},
    {"WithdrawnBeforeMappedAgain",
     Framed({Hide(), Show()}),
     {40, 60, 308, 228},
     QRect(44, 84, 300, 200),
     TWindowPlacement::psSettling,
     wsNormal,
     {"withdrawal awaited", "placed again at 44,84"}},
    {"MovedWhileHidden",
     Framed({Hide(), MoveTo(300, 200), Show(), Frame(Framing)}),
     {300, 200, 308, 228},
     QRect(304, 224, 300, 200),
     TWindowPlacement::psFramed,
     wsNormal,
     {"withdrawal awaited", "placed again at 304,224"}},
    {"Maximised", Framed({Maximise({0, 0, 800, 600})}), {0, 0, 800, 600}, QRect(4, 24, 792, 572),
     TWindowPlacement::psFramed, wsMaximized},
    {"MaximisedAndRestored", Framed({Maximise({0, 0, 800, 600}), Restore()}), {40, 60, 308, 228},
     QRect(44, 84, 300, 200)},
    {"FillsAWorkAreaThatChanges",
     {FillWorkArea({0, 0, 800, 600}), ExpectFrame(Framing), WorkAreaChanged({0, 30, 800, 570})},
     {0, 30, 800, 570},
     std::nullopt,
     TWindowPlacement::psNeverShown},
    // mutter frames a normal window and no toolbar.
    {"FrameOfTheKindShown",
     {ExpectFrame(Framing), KindChanged(), ExpectFrame(QMargins()), ClientSize(300, 200), Show(QPoint(40, 60)), Frame({})},
     {40, 60, 300, 200},
     QRect(40, 60, 300, 200)},
    {"MinimisedKeptMapped", Framed({MinimiseKeepingItMapped()}), {40, 60, 308, 228}, QRect(44, 84, 300, 200),
     TWindowPlacement::psFramed, wsMinimized},
    {"ShownAgainWhileMinimisedAndMapped", Framed({MinimiseKeepingItMapped(), Show()}), {40, 60, 308, 228},
     QRect(44, 84, 300, 200)},
    {"ActivationRefused", Framed({RefuseActivation(), TakeFocus()}), {40, 60, 308, 228}, QRect(44, 84, 300, 200),
     TWindowPlacement::psFramed, wsNormal, {"activation refused"}, true},
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, TheWindowEndsWhereTheRulesPutIt)
{
    const PlacementCase& c = GetParam();
    TModelWindow window;
    for (const Step& step : c.Steps)
        step(window);
    EXPECT_EQ(window.FormBounds, c.Bounds);
    if (c.Window) {
        EXPECT_EQ(window.Box, *c.Window);
    }
    EXPECT_EQ(window.Placement.State(), c.State);
    EXPECT_EQ(window.Placement.WindowState(), c.WindowState);
    EXPECT_EQ(window.Log, c.Log);
    EXPECT_EQ(window.Active, c.Active);
}

INSTANTIATE_TEST_SUITE_P(Placement, WindowPlacementTest, ::testing::ValuesIn(PlacementCases), RowName());

// Whatever the window manager does with windows transient for the main
// window, they leave with it as it is minimised and come back with it.
TEST(OwnedWindowsTest, FollowTheMainWindowIntoMinimisedAndBack)
{
    TForm main(nullptr);
    auto* owned = new TForm(&main);
    auto* apart = new TForm(nullptr);
    Application->SetMainForm(&main);
    main.Show();
    owned->Show();
    apart->Show();
    main.Perform(WM_SIZE, SIZE_MINIMIZED);
    EXPECT_FALSE(owned->Window()->isVisible());
    EXPECT_TRUE(owned->Visible());
    EXPECT_TRUE(apart->Window()->isVisible());
    main.Perform(WM_SIZE, SIZE_RESTORED);
    EXPECT_TRUE(owned->Window()->isVisible());
    delete apart;
}

} // namespace
