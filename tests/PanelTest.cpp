// The platform's panel: the area its aligned children fill, its caption, the
// resize events every control raises, and hints shown as tooltips.

#include "Form.h"
#include "Peer.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A frame, bevels and a border, and the inset they make together.
struct EdgesRow {
    const char* Name;
    TBorderStyle BorderStyle;
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    // One pixel for a frame, the bevel width for each bevel that is not bvNone, and the border
    // width. The last row gives 1 + 2 * 2 + 3 = 8; bvSpace takes room like a drawn bevel.
    int Inset;
};

class PanelAlignTest : public ::testing::TestWithParam<EdgesRow> {};

TEST_P(PanelAlignTest, AlignedChildrenFillWhatTheEdgesLeaveAndOthersStayPut)
{
    const EdgesRow& row = GetParam();
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 80);
    auto* filling = new TGraphicControl(&panel);
    filling->SetParent(&panel);
    filling->SetAlign(alClient);
    auto* placed = new TGraphicControl(&panel);
    placed->SetParent(&panel);
    placed->SetBounds(0, 0, 10, 10);
    // The edges change after the children are in place: each change realigns.
    panel.SetBorderStyle(row.BorderStyle);
    // Each edge property is written for every row, also with its plain value, so that no default
    // of the panel enters the sum.
    panel.SetBevelOuter(row.Outer);
    panel.SetBevelInner(row.Inner);
    panel.SetBevelWidth(row.BevelWidth);
    panel.SetBorderWidth(row.BorderWidth);
    const int inset = row.Inset;
    EXPECT_EQ(panel.AlignRect(), (TRect{inset, inset, 100 - inset, 80 - inset}));
    EXPECT_EQ(filling->BoundsRect(), panel.AlignRect());
    EXPECT_EQ(placed->BoundsRect(), (TRect{0, 0, 10, 10}));
    // The edges narrow the area for aligned children and nothing else: the client area still
    // covers the whole panel, and the unaligned child may lie over the edges at (0, 0).
    EXPECT_EQ(panel.ClientRect(), (TRect{0, 0, 100, 80}));
}

INSTANTIATE_TEST_SUITE_P(Edges, PanelAlignTest,
    ::testing::Values(EdgesRow{"None", bsNone, bvNone, bvNone, 1, 0, 0},
        EdgesRow{"RaisedBevel", bsNone, bvRaised, bvNone, 1, 0, 1},
        EdgesRow{"TwoWideBevels", bsNone, bvRaised, bvLowered, 3, 0, 6},
        EdgesRow{"BorderAlone", bsNone, bvNone, bvNone, 1, 4, 4},
        EdgesRow{"FrameBevelsAndBorder", bsSingle, bvRaised, bvSpace, 2, 3, 8}),
    RowName());

TEST(PanelTest, TheCaptionIsCentred)
{
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 80, 30);
    // A bevel would be drawn in other colours than the yellow ground and be counted as ink,
    // stretching the rectangle to the panel's edges.
    panel.SetBevelOuter(bvNone);
    panel.SetColor(clYellow);
    panel.SetCaption(QStringLiteral("Base"));
    const QImage image = panel.PaintToImage();
    // Starts out null, and uniting a null rectangle with a pixel gives that pixel, so the first
    // one found needs no special case.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 0))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // QRect's right and bottom are the last column and row inside it, hence 79 and 29 for a panel
    // of 80 by 30. Ink from column 27 to 52 leaves 27 on both sides. The height gets more
    // tolerance because the letters do not fill the line height, which also has room for
    // descenders.
    EXPECT_LE(std::abs(ink.left() - (79 - ink.right())), 2) << ink.left() << " to " << ink.right();
    EXPECT_LE(std::abs(ink.top() - (29 - ink.bottom())), 4) << ink.top() << " to " << ink.bottom();
}

class PanelResizeTest : public ::testing::Test {
protected:
    PanelResizeTest()
    {
        Panel.SetBevelOuter(bvNone);
        Panel.SetBounds(0, 0, 100, 50);
        // The handler is attached after the first bounds are set, so Asked starts from zero in
        // each test. It refuses widths above 200 and cuts heights down to 60.
        Panel.SetOnCanResize([this](TObject*, int& NewWidth, int& NewHeight, bool& Resize) {
            ++Asked;
            Resize = NewWidth <= 200;
            NewHeight = std::min(NewHeight, 60);
        });
    }
    TCustomPanel Panel{nullptr};
    int Asked = 0;
};

TEST_F(PanelResizeTest, OnCanResizeMayChangeANewSizeOrRefuseTheWholeChange)
{
    // The height of 90 is cut to 60, which puts the bottom edge at 65; the width of 150 passes.
    Panel.SetBounds(5, 5, 150, 90);
    EXPECT_EQ(Panel.BoundsRect(), (TRect{5, 5, 155, 65}));
    // A refusal drops the position along with the size: the width of 300 is too much, so the panel
    // does not move to (7, 7) either.
    Panel.SetBounds(7, 7, 300, 40);
    EXPECT_EQ(Panel.BoundsRect(), (TRect{5, 5, 155, 65}));
    EXPECT_EQ(Asked, 2);
    // A move asks nobody.
    Panel.SetLeft(20);
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Panel.Left(), 20);
}

TEST_F(PanelResizeTest, OnConstrainedResizeChangesTheLimitsForThatChangeAlone)
{
    Panel.Constraints()->SetMaxWidth(120);
    // The four limits come as minimum width, minimum height, maximum width and maximum height. The
    // handler overrides the second and third.
    Panel.SetOnConstrainedResize([](TObject*, int&, int& MinHeight, int& MaxWidth, int&) {
        MinHeight = 55;
        MaxWidth = 150;
    });
    Panel.SetBounds(0, 0, 180, 20);
    // The asked 180 by 20 becomes 150 by 55. With the stored maximum the width would have been
    // 120. The fixture's own handler lets both values pass, being within 200 and 60.
    EXPECT_EQ(Panel.Width(), 150);
    EXPECT_EQ(Panel.Height(), 55);
    EXPECT_EQ(Panel.Constraints()->MaxWidth(), 120);
    EXPECT_EQ(Panel.Constraints()->MinHeight(), 0);
}

TEST_F(PanelResizeTest, OnResizeComesAfterTheChildrenAreAligned)
{
    auto* child = new TCustomPanel(&Panel);
    child->SetParent(&Panel);
    child->SetAlign(alClient);
    std::vector<int> childWidths, panelResizes;
    child->SetOnResize([&](TObject*) { childWidths.push_back(child->Width()); });
    // The panel's handler records the child's width, not its own: a value of 120 proves that the
    // child was aligned before the panel's event ran.
    Panel.SetOnResize([&](TObject*) { panelResizes.push_back(child->Width()); });
    Panel.SetBounds(0, 0, 120, 50);
    // The same size at another place is a move, so neither list gets a second entry.
    Panel.SetBounds(10, 10, 120, 50);
    EXPECT_EQ(panelResizes, std::vector<int>{120});
    EXPECT_EQ(childWidths, std::vector<int>{120});
}

// A resize handler that frees and adds children while the panel aligns them.
TEST_F(PanelResizeTest, AlignmentSurvivesHandlersThatChangeTheChildren)
{
    auto* top = new TCustomPanel(&Panel);
    auto* doomed = new TCustomPanel(&Panel);
    for (TCustomPanel* child : {top, doomed}) {
        child->SetParent(&Panel);
        child->SetAlign(alTop);
    }
    // Attached once both children are aligned, so that it first runs in the middle of the
    // alignment that the new width starts. It may run once only, since a second run would delete
    // the same child again.
    top->SetOnResize([&](TObject*) {
        delete doomed;
        for (int i = 0; i < 20; ++i)
            (new TCustomPanel(&Panel))->SetParent(&Panel);
    });
    Panel.SetBounds(0, 0, 140, 50);
    EXPECT_EQ(top->Width(), 140);
    // The top child and the 20 new ones remain; the freed one has left the list.
    EXPECT_EQ(Panel.ControlCount(), 21);
}

// Edges wider than the panel leave nothing to align into and draw no further.
TEST(PanelTest, HugeEdgesLeaveAnEmptyAreaInsideThePanel)
{
    TCustomPanel panel{nullptr};
    panel.SetBounds(0, 0, 40, 30);
    // Adding either width to anything positive would overflow an int, so the area has to be worked
    // out without a plain sum.
    panel.SetBorderWidth(std::numeric_limits<int>::max());
    panel.SetBevelWidth(std::numeric_limits<int>::max());
    const TRect area = panel.AlignRect();
    EXPECT_GE(area.Width(), 0);
    EXPECT_GE(area.Height(), 0);
    panel.PaintToImage();
    // A negative width is stored as zero.
    panel.SetBorderWidth(-5);
    EXPECT_EQ(panel.BorderWidth(), 0);
}

TEST(ShowHintTest, ParentShowHintFollowsTheParentUntilShowHintIsSet)
{
    TCustomPanel outer(nullptr);
    auto* inner = new TCustomPanel(&outer);
    inner->SetParent(&outer);
    // Owned by the outer panel but parented on the inner one, so the checks below tell following
    // the parent from following the owner.
    auto* label = new TLabel(&outer);
    label->SetParent(inner);
    EXPECT_FALSE(label->ShowHint());
    EXPECT_TRUE(label->ParentShowHint());
    outer.SetShowHint(true);
    EXPECT_TRUE(inner->ShowHint());
    EXPECT_TRUE(label->ShowHint());
    // Writing the property cuts the inner panel loose from its parent, even though the label below
    // it still follows along.
    inner->SetShowHint(false);
    EXPECT_FALSE(inner->ParentShowHint());
    EXPECT_FALSE(label->ShowHint());
    // Switching the outer panel off and on sends a fresh change down, which has to stop at the
    // inner panel.
    outer.SetShowHint(false);
    outer.SetShowHint(true);
    EXPECT_FALSE(label->ShowHint());
    label->SetParentShowHint(false);
    label->SetShowHint(true);
    // Following the parent again drops the label's own true and takes the inner panel's false at
    // once.
    label->SetParentShowHint(true);
    EXPECT_FALSE(label->ShowHint());
}

// A panel with a label on it, on a form.
class HintTest : public ::testing::Test {
protected:
    HintTest()
    {
        Panel->SetParent(&Form);
        Panel->SetBounds(10, 10, 200, 100);
        Panel->SetHint(QStringLiteral("the panel"));
        Label->SetParent(Panel);
        Label->SetBounds(20, 20, 60, 13);
        Label->SetCaption(QStringLiteral("label"));
        Label->SetHint(QStringLiteral("the label"));
    }

    // The form is declared first because the initialisers of the other two pass it as their owner;
    // it also frees them.
    TForm Form{nullptr};
    TCustomPanel* Panel = new TCustomPanel(&Form);
    TLabel* Label = new TLabel(&Form);
};

TEST_F(HintTest, TheControlUnderTheMouseGivesItsHintWhenItsShowHintIsOn)
{
    EXPECT_EQ(TEventBridge::HintAt(Panel, {150, 80}), "");
    Form.SetShowHint(true);
    EXPECT_EQ(TEventBridge::HintAt(Panel, {150, 80}), "the panel");
    // Points are in the panel's coordinates: (25, 25) lies on the label, which covers 20 to 80
    // across and 20 to 33 down, while (150, 80) is bare panel.
    EXPECT_EQ(TEventBridge::HintAt(Panel, {25, 25}), "the label");
    // A control that has its hints switched off answers with nothing and does not fall back to the
    // panel's hint, unlike one whose hint text is empty.
    Label->SetShowHint(false);
    EXPECT_EQ(TEventBridge::HintAt(Panel, {25, 25}), "");
}

TEST_F(HintTest, AControlWithoutAHintGivesItsParents)
{
    Form.SetShowHint(true);
    Label->SetHint(QString());
    EXPECT_EQ(TEventBridge::HintAt(Panel, {25, 25}), "the panel");
}

TEST_F(HintTest, TheMouseRestingOnAControlShowsItsHintAsATooltip)
{
    Form.SetShowHint(true);
    Form.Show();
    QApplication::processEvents();
    QWidget* peer = Panel->Peer();
    // The help event is what Qt sends when the mouse rests; sending it directly spares the test
    // the wait and the real pointer.
    QHelpEvent rest(QEvent::ToolTip, {25, 25}, peer->mapToGlobal(QPoint(25, 25)));
    QApplication::sendEvent(peer, &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "the label");
    // The tooltip belongs to the whole application and would otherwise still be up for the next
    // test.
    QToolTip::hideText();
}

} // namespace
