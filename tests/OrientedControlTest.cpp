// Oriented rendering: the four turns, the size exchange a turn between lying
// and standing brings at the next paint, and controls that are given their
// turned size before they are first painted.

#include "DrawingChecks.h"
#include "Form.h"
#include "Layout.h"
#include "RowNames.h"
#include "SetupCtrls.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A 5 by 3 upright picture, white but for three corners: top-left red,
// top-right green, bottom-left blue.
class TCornerDrawing : public TOrientedControl {
public:
    explicit TCornerDrawing(TComponent* Owner)
        : TOrientedControl(Owner)
    {
        // Sides of unequal length make a size exchange visible in the bounds, and three
        // differently coloured corners are enough to tell the four turns apart.
        SetBounds(0, 0, 5, 3);
    }

protected:
    // The picture is laid out from the Width and Height handed in, not from the control's own
    // bounds. For a standing control the two differ: bounds of 3 by 5 call for an upright picture
    // of 5 by 3.
    void DrawUpright(TCanvas& Canvas, int Width, int Height) override
    {
        Canvas.Brush.Color = clWhite;
        Canvas.FillRect({0, 0, Width, Height});
        Canvas.SetPixel(0, 0, clRed);
        Canvas.SetPixel(Width - 1, 0, clGreen);
        Canvas.SetPixel(0, Height - 1, clBlue);
    }
};

class OrientedControlTest : public ::testing::Test {
protected:
    OrientedControlTest()
    {
        Panel.SetBounds(0, 0, 120, 120);
        // The panel is both owner and parent, so it frees the drawing and the fixture keeps a
        // plain pointer.
        Drawing = new Counting<TCornerDrawing>(&Panel);
        Drawing->SetParent(&Panel);
    }
    void Paint() { Panel.PaintToImage(); }

    TCustomPanel Panel{nullptr};
    Counting<TCornerDrawing>* Drawing;
};

struct Turn {
    std::string Name;
    TOrientationType Orientation;
    int Width, Height;
    TPoint Red, Green, Blue;
};

class TurnTest : public OrientedControlTest, public ::testing::WithParamInterface<Turn> {};

// The orientation is written before the first paint, so no exchange is pending and the bounds
// given next are taken as the turned size.
TEST_P(TurnTest, CornersLandWhereTheTurnPutsThem)
{
    const Turn& t = GetParam();
    Drawing->SetOrientation(t.Orientation);
    Drawing->SetBounds(0, 0, t.Width, t.Height);
    Paint();
    // The work bitmap holds the upright picture, so it stays 5 by 3 for every row, also where the
    // control itself is 3 by 5.
    EXPECT_EQ(Drawing->WorkBitmap().Width(), 5);
    EXPECT_EQ(Drawing->WorkBitmap().Height(), 3);
    const QImage screen = OnScreen(*Drawing);
    for (const QImage& view : {Drawing->ViewBitmap().Image(), screen}) {
        // The size is asserted, not just expected, because the pixel reads below would fall
        // outside a picture of the wrong size.
        ASSERT_EQ(view.size(), QSize(t.Width, t.Height));
        EXPECT_EQ(PixelAt(view, t.Red.X, t.Red.Y), clRed);
        EXPECT_EQ(PixelAt(view, t.Green.X, t.Green.Y), clGreen);
        EXPECT_EQ(PixelAt(view, t.Blue.X, t.Blue.Y), clBlue);
        // Counting the white pixels covers what the three corner checks leave out: 15 pixels less
        // 3 corners leaves 12, so a lost row or a stray coloured pixel shows.
        int white = 0;
        for (int y = 0; y < t.Height; ++y)
            for (int x = 0; x < t.Width; ++x)
                white += PixelAt(view, x, y) == clWhite;
        EXPECT_EQ(white, 5 * 3 - 3);
    }
}

// An upright pixel (x, y) lands at (4 - x, 2 - y) for otDown, at (y, 4 - x) for otLeft and at (2 -
// y, x) for otRight. Blue at (0, 2) therefore goes to (4, 0), (2, 4) and (0, 0).
INSTANTIATE_TEST_SUITE_P(Orientations, TurnTest,
                         ::testing::Values(Turn{"UpAsDrawn", otUp, 5, 3, {0, 0}, {4, 0}, {0, 2}},
                                           Turn{"DownHalfTurn", otDown, 5, 3, {4, 2}, {0, 2}, {4, 0}},
                                           Turn{"LeftTopEdgeAlongTheLeftSide", otLeft, 3, 5, {0, 4}, {0, 0}, {2, 4}},
                                           Turn{"RightTopEdgeAlongTheRightSide", otRight, 3, 5, {2, 0}, {2, 4}, {0, 0}}),
                         RowName());

TEST_F(OrientedControlTest, APaintedControlTurnedUprightTakesTheTurnedSizeAtItsNextPaint)
{
    // This first paint is what makes the later turn exchange the sizes; without it the control
    // would keep the bounds it was given.
    Paint();
    Drawing->SetOrientation(otLeft);
    EXPECT_TRUE(Drawing->SizeSwapPending());
    EXPECT_EQ(Drawing->BoundsRect(), (TRect{0, 0, 5, 3})) << "the write alone keeps the size";
    Paint();
    EXPECT_FALSE(Drawing->SizeSwapPending());
    EXPECT_EQ(Drawing->BoundsRect(), (TRect{0, 0, 3, 5}));
    // The paint that exchanged the bounds still drew for the old ones, so the corners can be
    // checked only after one more.
    Paint();
    const QImage screen = OnScreen(*Drawing);
    EXPECT_EQ(PixelAt(screen, 0, 4), clRed);
    EXPECT_EQ(PixelAt(screen, 0, 0), clGreen);
    EXPECT_EQ(PixelAt(screen, 2, 4), clBlue);
}

TEST_F(OrientedControlTest, TheExchangingPaintStillCopiesThePictureDrawnForTheOldSize)
{
    Paint();
    Drawing->SetOrientation(otRight);
    Paint();
    // At this paint the bounds are still 5 by 3 while the orientation is already a standing one,
    // so the upright picture comes out as 3 by 5. The next paint starts from bounds of 3 by 5 and
    // is back at 5 by 3.
    EXPECT_EQ(Drawing->WorkBitmap().Width(), 3) << "drawn upright for the old 5 by 3 bounds read standing";
    EXPECT_EQ(Drawing->WorkBitmap().Height(), 5);
    Paint();
    EXPECT_EQ(Drawing->WorkBitmap().Width(), 5);
    EXPECT_EQ(Drawing->WorkBitmap().Height(), 3);
}

TEST_F(OrientedControlTest, ATurnWithinLyingOrStandingKeepsTheSize)
{
    Paint();
    Drawing->SetOrientation(otDown);
    EXPECT_FALSE(Drawing->SizeSwapPending());
    Paint();
    EXPECT_EQ(Drawing->BoundsRect(), (TRect{0, 0, 5, 3}));
    // The paint after this write carries out the exchange to 3 by 5, so that the turn from otLeft
    // to otRight starts with nothing pending.
    Drawing->SetOrientation(otLeft);
    Paint();
    Drawing->SetOrientation(otRight);
    EXPECT_FALSE(Drawing->SizeSwapPending());
    Paint();
    EXPECT_EQ(Drawing->BoundsRect(), (TRect{0, 0, 3, 5}));
}

TEST_F(OrientedControlTest, AnOrientationWriteRepaintsOnlyOnChange)
{
    // Clears whatever the fixture's set-up has counted, so that the numbers below belong to the
    // two writes alone.
    Drawing->Invalidations = 0;
    Drawing->SetOrientation(otUp);
    EXPECT_EQ(Drawing->Invalidations, 0);
    Drawing->SetOrientation(otDown);
    EXPECT_EQ(Drawing->Invalidations, 1);
}

TEST_F(OrientedControlTest, AControlNeverPaintedKeepsTheSizeItWasGiven)
{
    Drawing->SetOrientation(otLeft);
    Drawing->SetBounds(0, 0, 3, 5);
    Paint();
    EXPECT_FALSE(Drawing->SizeSwapPending());
    EXPECT_TRUE(Drawing->PaintedOnce());
    EXPECT_EQ(Drawing->BoundsRect(), (TRect{0, 0, 3, 5}));
}

TEST(OrientedOnScreenTest, TheExchangeBringsAnotherPaintAtTheNewSize)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto* jumper = new TTwoJumper(&form);
    jumper->SetParent(&form);
    form.Show();
    QApplication::processEvents();
    ASSERT_TRUE(jumper->PaintedOnce());
    jumper->SetOrientation(otLeft);
    // The exchanging paint draws 18 by 34 upright, for the old size read standing.
    auto drawnStanding = [&] { return jumper->Width() == 18 && jumper->WorkBitmap().Width() == 34; };
    // Gives the repaint up to ten turns of the event loop and stops once it is seen. The limit
    // makes a missing repaint fail the test instead of hanging it.
    for (int round = 0; round < 10 && !drawnStanding(); ++round)
        QApplication::processEvents();
    EXPECT_EQ(jumper->BoundsRect(), (TRect{0, 0, 18, 34}));
    EXPECT_TRUE(drawnStanding()) << "no paint at the new size followed";
}

TEST(OrientedJumperTest, AStandingJumperFromALayoutKeepsItsSizeWithThePinsAboveEachOther)
{
    // Has to come before the layout is read, which names the jumper's class only as text.
    RegisterSetupCtrls();
    TForm form(nullptr);
    ReadLayout(&form, R"(<object class="TForm" name="F"><object class="TTwoJumper" name="J">
                           <Width>18</Width><Height>34</Height><Orientation>otLeft</Orientation>
                         </object></object>)",
               QStringLiteral("jumper.xml"));
    auto* jumper = qobject_cast<TTwoJumper*>(form.FindComponent(QStringLiteral("J")));
    const QImage screen = OnScreen(*jumper);
    EXPECT_EQ(jumper->BoundsRect(), (TRect{0, 0, 18, 34}));
    // The upright pins at (11, 9) and (23, 9) of 34 by 18, turned anticlockwise.
    EXPECT_EQ(PixelAt(screen, 9, 22), clYellow);
    // An anticlockwise turn takes (x, y) of the 34 by 18 picture to (y, 33 - x): the pin at (11,
    // 9) goes to (9, 22) and the one at (23, 9) to (9, 10).
    EXPECT_EQ(PixelAt(screen, 9, 10), clYellow);
}

TEST(OrientedJumperTest, HalfTurnedTheLeftCapLiesOnTheRightOfTheScreen)
{
    TCustomPanel panel(nullptr);
    auto* jumper = new TThreeJumper(&panel);
    jumper->SetParent(&panel);
    jumper->SetJumperState(jsLeft);
    jumper->SetOrientation(otDown);
    const QImage screen = OnScreen(*jumper);
    // The upright cap (0, 0, 27, 18) turned half round is (16, 0, 43, 18).
    EXPECT_TRUE(IsRectangle(screen, {16, 0, 43, 18}, clBlack, clMaroon, {{19, 6, 25, 12}, {30, 6, 36, 12}}));
    // The half turn takes (x, y) to (42 - x, 17 - y), so this is the upright pixel (10, 9), and
    // the one below is (37, 8), right of the cap's edge at 27.
    EXPECT_EQ(PixelAt(screen, 32, 8), clYellow) << "the left pin, now on the right";
    EXPECT_EQ(PixelAt(screen, 5, 9), clGray) << "the bare base, now on the left";
}

} // namespace
