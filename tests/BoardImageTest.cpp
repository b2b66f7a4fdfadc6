// The board image: centring on its parent, the design position, the picture
// rectangle, opacity, repaint economy, the first-popup message and what a
// layout may set.

#include "BoardImage.h"
#include "Exceptions.h"
#include "Form.h"
#include "Jpeg.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "SetupCtrls.h"
#include "SetupTypes.h"
#include "TestPictures.h"

#include <QApplication>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Counts refresh requests before handing them on, so that a test can tell whether a property write
// caused a repaint.
class TCountingBoard : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    void Invalidate() override
    {
        ++Invalidations;
        TBoardImage::Invalidate();
    }
    int Invalidations = 0;
};

class BoardImageTest : public ::testing::Test {
protected:
    // Automatic sizing is off, so the bounds stay as set even when a picture is loaded. The size
    // of 600 by 532 equals that of the card photograph, which lets some tests compare pixels one
    // to one.
    BoardImageTest()
    {
        Parent.SetBounds(0, 0, 1015, 700);
        Board = new TCountingBoard(&Parent);
        Board->SetAutoSize(false);
        Board->SetBounds(150, 42, 600, 532);
        Board->SetParent(&Parent);
    }
    void LoadPhoto() { Board->Picture()->LoadFromData(QStringLiteral("TJPEGImage"), CardPhotoBytes()); }

    TCustomPanel Parent{nullptr};
    TCountingBoard* Board;
};

// A parent size and the position at which the 600 by 532 board must end up in it.
struct Centring {
    int ParentWidth, ParentHeight, Left, Top;
};

class BoardCentringTest : public BoardImageTest, public ::testing::WithParamInterface<Centring> {};

// Each offset is half the difference in size: for a parent of 1015 by 700, (1015 - 600) / 2 =
// 207.5 gives 207 and (700 - 532) / 2 gives 84. For 401 by 301, -99.5 gives -99 and -115.5 gives
// -115. The position from before centring is kept as the design position.
TEST_P(BoardCentringTest, FirstPaintFindsItCentredOnTheParentWithTheDesignPositionCaptured)
{
    const Centring c = GetParam();
    Parent.SetBounds(0, 0, c.ParentWidth, c.ParentHeight);
    Board->PaintToImage();
    EXPECT_EQ(Board->Left(), c.Left);
    EXPECT_EQ(Board->Top(), c.Top);
    EXPECT_EQ(Board->DesignLeft(), 150);
    EXPECT_EQ(Board->DesignTop(), 42);
}

TEST_P(BoardCentringTest, BeforeTheFirstPaintAloneItCapturesAndCentres)
{
    const Centring c = GetParam();
    Board->SetParent(nullptr); // so that the parent's new size reaches it only through the hook
    Parent.SetBounds(0, 0, c.ParentWidth, c.ParentHeight);
    Board->SetParent(&Parent);
    // Confirms that giving the parent back moved nothing, so the centring seen below comes from
    // PrepareFirstPaint.
    EXPECT_EQ(Board->BoundsRect(), (TRect{150, 42, 750, 574}));
    Board->PrepareFirstPaint();
    EXPECT_EQ(Board->Left(), c.Left);
    EXPECT_EQ(Board->Top(), c.Top);
    EXPECT_EQ(Board->DesignLeft(), 150);
    EXPECT_EQ(Board->DesignTop(), 42);
}

// Odd differences truncate; a smaller parent gives negative offsets that
// truncate toward zero, and the control is not kept inside.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardCentringTest,
                         ::testing::Values(Centring{1015, 700, 207, 84}, Centring{600, 532, 0, 0},
                                           Centring{1280, 1005, 340, 236}, Centring{401, 301, -99, -115},
                                           Centring{599, 531, 0, 0}),
                         [](const ::testing::TestParamInfo<Centring>& Info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // hence the plain x between the sizes.
                             return "Parent" + std::to_string(Info.param.ParentWidth) + "x" +
                                    std::to_string(Info.param.ParentHeight);
                         });

// The resize to 800 by 600 centres the board anew at (800 - 600) / 2 = 100 and (600 - 532) / 2 =
// 34. Neither that move nor the later one to 10, 20 replaces the design position.
TEST_F(BoardImageTest, DesignPositionIsCapturedOnceAndParentResizesRecentre)
{
    Board->PaintToImage();
    Parent.SetBounds(0, 0, 800, 600);
    EXPECT_EQ(Board->Left(), 100);
    EXPECT_EQ(Board->Top(), 34);
    Board->SetBounds(10, 20, 600, 532);
    Board->PaintToImage();
    EXPECT_EQ(Board->DesignLeft(), 150);
    EXPECT_EQ(Board->DesignTop(), 42);
}

// Drawing on a given canvas must leave the control where it is, even when it is off centre.
// Centring belongs to the steps before a paint and to a resize of the parent.
TEST_F(BoardImageTest, PaintDrawsWithoutMovingTheControl)
{
    Parent.SetBounds(0, 0, 800, 600);
    Board->SetBounds(10, 20, 600, 532); // away from the centre
    QImage image(600, 532, QImage::Format_RGB32);
    TCanvas canvas(&image);
    Board->PaintOn(canvas);
    EXPECT_EQ(Board->BoundsRect(), (TRect{10, 20, 610, 552}));
    // This is 150 and not 10 because the resize of the parent captured the position before the
    // board was moved.
    EXPECT_EQ(Board->DesignLeft(), 150);
}

TEST(BoardOnScreenTest, TheFirstPaintOnScreenFindsItCentredOnTheFormsOuterSize)
{
    class TFirstPaintBoard : public TBoardImage {
    public:
        using TBoardImage::TBoardImage;
        // Filled by the first paint and left alone afterwards, so a later correction of the
        // position could not hide a first paint in the wrong place.
        std::optional<TRect> FirstPaintBounds;

    protected:
        void Paint() override
        {
            if (!FirstPaintBounds)
                FirstPaintBounds = BoundsRect();
            TBoardImage::Paint();
        }
    };
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption(QStringLiteral("&File"));
    menu->Items()->Add(file);
    form.SetMenu(menu);
    form.SetBounds(0, 0, 1015, 700);
    auto* board = new TFirstPaintBoard(&form);
    board->SetAutoSize(false);
    board->SetBounds(150, 42, 600, 532);
    board->SetParent(&form);
    form.Show();
    // Showing the form merely queues the paint; processing the events delivers it.
    QApplication::processEvents();
    ASSERT_TRUE(board->FirstPaintBounds);
    // Unless the client area is lower than the form, centring on either would give the same top
    // and the check below would prove nothing. The expected top of 84 comes from the outer height
    // of 700.
    ASSERT_LT(form.ClientHeight(), form.Height()); // the menu bar takes its part
    EXPECT_EQ(*board->FirstPaintBounds, (TRect{207, 84, 807, 616}));
    EXPECT_EQ(board->DesignLeft(), 150);
    EXPECT_EQ(board->DesignTop(), 42);
}

// The parent is large enough that centring would move the board to 207, 84, so staying at 150, 42
// shows that it was skipped.
TEST_F(BoardImageTest, WithoutCenterOnFormTheControlStaysWhereItWasPut)
{
    Board->SetCenterOnForm(false);
    Board->PaintToImage();
    EXPECT_EQ(Board->Left(), 150);
    EXPECT_EQ(Board->Top(), 42);
}

// Centring the 600 by 532 picture in 700 by 600 gives offsets of 50 and 34. In 500 by 501 they
// turn negative, -50 and -15.5 truncated to -15, and the picture overhangs. Stretch wins over
// Center, which is still on in the last step.
TEST_F(BoardImageTest, PictureRectFollowsStretchAndCenter)
{
    LoadPhoto();
    Board->SetBounds(0, 0, 700, 600);
    EXPECT_EQ(Board->PictureRect(), (TRect{0, 0, 600, 532}));
    Board->SetCenter(true);
    EXPECT_EQ(Board->PictureRect(), (TRect{50, 34, 650, 566}));
    Board->SetBounds(0, 0, 500, 501);
    EXPECT_EQ(Board->PictureRect(), (TRect{-50, -15, 550, 517}));
    Board->SetStretch(true);
    EXPECT_EQ(Board->PictureRect(), (TRect{0, 0, 500, 501}));
}

// The board has exactly the photograph's size, so stretching does not resample and single pixels
// can be compared.
TEST_F(BoardImageTest, PaintDrawsThePictureAndNothingElse)
{
    LoadPhoto();
    Board->SetStretch(true);
    const QImage shown = Board->PaintToImage();
    const QImage& photo = static_cast<TJPEGImage*>(Board->Picture()->Graphic())->Image();
    for (const QPoint p : {QPoint(0, 0), QPoint(300, 266), QPoint(599, 531), QPoint(73, 38)})
        EXPECT_EQ(shown.pixel(p), photo.pixel(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(Board->ControlStyle() & csOpaque);
}

// Stretch is on, yet without a picture nothing covers the control. It must not count as opaque, or
// whatever lies beneath would be left undrawn.
TEST_F(BoardImageTest, EmptyPictureDrawsOnlyTheBackgroundAndIsNotOpaque)
{
    Board->SetColor(clRed);
    Board->SetStretch(true);
    const QImage shown = Board->PaintToImage();
    EXPECT_EQ(shown.pixel(300, 266), qRgb(255, 0, 0));
    EXPECT_FALSE(Board->ControlStyle() & csOpaque);
}

// An empty picture would otherwise shrink the control to nothing. The size of 105 by 105 is set so
// that the change to 600 by 532 on loading can be seen.
TEST_F(BoardImageTest, AutoSizeTakesThePicturesSizeButNotAnEmptyOne)
{
    Board->SetAutoSize(true); // switched on with no picture
    EXPECT_EQ(Board->BoundsRect(), (TRect{150, 42, 750, 574}));
    Board->SetBounds(150, 42, 105, 105);
    TPicture empty;
    Board->SetPicture(&empty);
    EXPECT_EQ(Board->Width(), 105);
    EXPECT_EQ(Board->Height(), 105);
    LoadPhoto();
    EXPECT_EQ(Board->Width(), 600);
    EXPECT_EQ(Board->Height(), 532);
}

// The photograph leaves part of 700 by 600 bare until it is stretched. Transparency then cancels
// the opacity again and is passed on to the graphic as well.
TEST_F(BoardImageTest, OpaqueOnlyWhenThePictureCoversTheControl)
{
    Board->SetBounds(0, 0, 700, 600);
    LoadPhoto();
    EXPECT_FALSE(Board->ControlStyle() & csOpaque);
    Board->SetStretch(true);
    EXPECT_TRUE(Board->ControlStyle() & csOpaque);
    Board->SetTransparent(true);
    EXPECT_TRUE(Board->Picture()->Graphic()->Transparent());
    EXPECT_FALSE(Board->ControlStyle() & csOpaque);
}

// The board gets a graphic of its own, so the source picture can change or go away without
// affecting it.
TEST_F(BoardImageTest, PictureWriteCopiesTheContent)
{
    TPicture source;
    source.LoadFromData(QStringLiteral("TJPEGImage"), CardPhotoBytes());
    Board->SetPicture(&source);
    ASSERT_NE(Board->Picture()->Graphic(), nullptr);
    EXPECT_NE(Board->Picture()->Graphic(), source.Graphic());
    EXPECT_EQ(Board->Picture()->Width(), 600);
}

// Writing null is allowed and means an empty picture. Stretch is on so that the photograph covers
// the board first, which makes the loss of opacity a result of the emptying.
TEST_F(BoardImageTest, WritingNoPictureEmptiesIt)
{
    Board->SetStretch(true);
    LoadPhoto();
    Board->SetPicture(nullptr);
    EXPECT_EQ(Board->Picture()->Graphic(), nullptr);
    EXPECT_FALSE(Board->ControlStyle() & csOpaque);
}

// Written by name through the property system, as the layout reader writes them.
class BoardPropertyTest : public BoardImageTest, public ::testing::WithParamInterface<const char*> {};

// Starts from whatever value the property has, so the test does not depend on defaults. The second
// write proves that the counter would have noticed a repaint.
TEST_P(BoardPropertyTest, WritingTheSameValueDoesNotRepaint)
{
    const char* name = GetParam();
    const bool current = Board->property(name).toBool();
    Board->Invalidations = 0;
    // setProperty returns false for a name the class does not declare, so a misspelt property
    // stops the test here.
    ASSERT_TRUE(Board->setProperty(name, current));
    EXPECT_EQ(Board->Invalidations, 0);
    ASSERT_TRUE(Board->setProperty(name, !current));
    EXPECT_GT(Board->Invalidations, 0);
    EXPECT_EQ(Board->property(name).toBool(), !current);
}

INSTANTIATE_TEST_SUITE_P(Properties, BoardPropertyTest,
                         ::testing::Values("Stretch", "Center", "Scale", "Transparent"),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param); });

// Records the calls and messages that reach it in their order. Nothing is handed on to the base
// class, so no popup opens and no look changes during the test.
class TRecordingHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    void Click() override { Calls << "Click"; }
    QStringList Calls;

protected:
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_MOUSEENTER)
            Calls << QStringLiteral("Enter %1").arg(m.WParam);
        else if (m.Msg == CM_MOUSELEAVE)
            Calls << QStringLiteral("Leave %1").arg(m.WParam);
    }
};

// The message's first parameter is carried through to both the enter and the leave, while the
// click gets none. The order matters: the highlight is entered before it is clicked and left
// after.
TEST_F(BoardImageTest, ShowFirstPopupEntersClicksAndLeavesTheFirstHighlight)
{
    auto* first = new TRecordingHighlight(&Parent);
    first->SetParent(Board);
    Board->SetFirst(first);
    Board->Perform(WM_SHOWFIRSTPOPUP, 0, 0);
    Board->Perform(WM_SHOWFIRSTPOPUP, 1, 0);
    EXPECT_EQ(first->Calls, (QStringList{"Enter 0", "Click", "Leave 0", "Enter 1", "Click", "Leave 1"}));
}

// Without a First the message is simply ignored. Pressing and releasing inside the board makes one
// click, and none of this captures the design position or moves the board.
TEST_F(BoardImageTest, ShowFirstPopupWithoutFirstAndClicksDoNothingElse)
{
    int clicks = 0;
    Board->SetOnClick([&](TObject*) { ++clicks; });
    Board->Perform(WM_SHOWFIRSTPOPUP, 0, 0);
    Board->Perform(WM_LBUTTONDOWN, 0, MakeLParam(10, 10));
    Board->Perform(WM_LBUTTONUP, 0, MakeLParam(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Board->Left(), 150);
    EXPECT_FALSE(Board->DesignPositionCaptured());
}

// What the board image inherits but does not publish: a layout that sets it
// fails as if the property did not exist.
class BoardUnpublishedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardUnpublishedTest, IsInheritedButUnknownToLayouts)
{
    const QString name = QString::fromLatin1(GetParam());
    // Makes sure the name is a real property of the panel. Otherwise a misspelt name would be
    // refused as unknown too, and the test would pass for the wrong reason.
    EXPECT_GE(TCustomPanel::staticMetaObject.indexOfProperty(GetParam()), 0) << "not a property of a panel";
    RegisterSetupCtrls();
    TForm form(nullptr);
    // Left is accepted and comes first, so the error can be traced to the property put in place of
    // %1.
    const QString layout = R"(<object class="TForm" name="F"><object class="TBoardImage" name="B">)"
                           R"(<Left>1</Left><%1/></object></object>)";
    try {
        ReadLayout(&form, layout.arg(name).toUtf8(), QStringLiteral("board.xml"));
        FAIL() << "a layout could set " << GetParam();
    } catch (const ELayoutError& e) {
        // The message must name both the object and the property, so an unrelated layout error
        // does not satisfy the test.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("B: unknown property \"%1\"").arg(name))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Properties, BoardUnpublishedTest,
                         ::testing::Values("Color", "ParentColor", "Font", "ParentFont", "Caption", "BevelOuter",
                                           "BevelInner", "BevelWidth", "BorderWidth", "BorderStyle", "TabOrder",
                                           "TabStop", "OnEnter", "OnExit", "OnKeyPress", "OnCanResize",
                                           "OnConstrainedResize", "OnResize"),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param); });

} // namespace
