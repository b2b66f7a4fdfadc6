// The radio panel: what it starts with, what a layout may set, its anchors
// before and inside its popup, its text, the radio step over its two-pin
// jumpers, and how it paints.

#include "DrawingChecks.h"
#include "Exceptions.h"
#include "Form.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RadioPanel.h"
#include "RowNames.h"
#include "SetupCtrls.h"

#include <QApplication>
#include <QMetaProperty>
#include <cstring>
#include <set>
#include <gtest/gtest.h>

namespace {

TEST(RadioPanelTest, CreateSetsTheDefaults)
{
    TRadioPanel panel(nullptr);
    // Named first, or the empty caption checked last would prove nothing: an unnamed panel has no
    // name to take.
    panel.SetName(QStringLiteral("BasePanel"));
    EXPECT_FALSE(panel.RadioEnabled());
    EXPECT_EQ(panel.Lines()->Count(), 0);
    EXPECT_EQ(panel.MemoHeight(), 58);
    EXPECT_EQ(panel.Align(), alNone);
    EXPECT_EQ(panel.Anchors(), TAnchors(akLeft) | akTop);
    EXPECT_EQ(panel.FinalAnchors(), TAnchors(akLeft) | akTop);
    EXPECT_FALSE(panel.InPopup());
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_EQ(panel.BorderStyle(), bsNone);
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_TRUE(panel.Enabled());
    EXPECT_FALSE(panel.ParentColor());
    EXPECT_TRUE(panel.ParentFont());
    EXPECT_FALSE(panel.TabStop());
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.Width(), 194);
    EXPECT_EQ(panel.Height(), 100);
    // The panel does not take its name as its caption.
    EXPECT_EQ(panel.Caption(), "");
}

TEST(RadioPanelTest, StartsWithoutTheBevelAPlainPanelHas)
{
    EXPECT_EQ(TCustomPanel(nullptr).BevelOuter(), bvRaised);
    EXPECT_EQ(TRadioPanel(nullptr).BevelOuter(), bvNone);
}

struct PublishedRow {
    // Doubles as the test's name through RowName, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* Name;
    bool Published;
};

// Serves two tests: each row is a case of its own, and the rows marked true form the set that no
// other published property may fall outside. A newly published property needs a row here.
const PublishedRow PublishedRows[] = {
    // What every component and control publishes.
    {"Name", true}, {"Tag", true}, {"Left", true}, {"Top", true}, {"Width", true}, {"Height", true}, {"Hint", true},
    // The panel's own list.
    {"RadioEnabled", true}, {"Lines", true}, {"MemoHeight", true}, {"Align", true}, {"FinalAnchors", true},
    {"BevelInner", true}, {"BevelOuter", true}, {"BevelWidth", true}, {"BorderWidth", true}, {"BorderStyle", true},
    {"Color", true}, {"Constraints", true}, {"Enabled", true}, {"ParentColor", true}, {"ParentFont", true},
    {"ParentShowHint", true}, {"ShowHint", true}, {"TabOrder", true}, {"TabStop", true}, {"Visible", true},
    {"OnRadioChange", true}, {"OnActivate", true}, {"OnDeactivate", true}, {"OnCanResize", true}, {"OnClick", true},
    {"OnConstrainedResize", true}, {"OnDblClick", true}, {"OnEnter", true}, {"OnExit", true}, {"OnMouseDown", true},
    {"OnMouseMove", true}, {"OnMouseUp", true}, {"OnResize", true},
    // Inherited but kept from layouts.
    {"Caption", false}, {"Anchors", false}, {"Font", false}, {"OnKeyPress", false}, {"objectName", false},
    // Items that would mean nothing on Qt.
    {"BiDiMode", false}, {"ParentBiDiMode", false}, {"Ctl3D", false}, {"ParentCtl3D", false}, {"FullRepaint", false},
    {"PopupMenu", false},
};

class RadioPanelPublishedTest : public ::testing::TestWithParam<PublishedRow> {};

TEST_P(RadioPanelPublishedTest, IsPublishedOrNot)
{
    // A row marked false asks for a negative index, which covers a property that exists but is
    // held back: objectName comes from QObject itself, yet must not count as published.
    EXPECT_EQ(IndexOfPublishedProperty(&TRadioPanel::staticMetaObject, GetParam().Name) >= 0, GetParam().Published);
}

INSTANTIATE_TEST_SUITE_P(Properties, RadioPanelPublishedTest, ::testing::ValuesIn(PublishedRows), RowName());

TEST(RadioPanelTest, PublishesNothingBeyondItsList)
{
    std::set<std::string> listed;
    for (const PublishedRow& row : PublishedRows)
        if (row.Published)
            listed.insert(row.Name);
    const QMetaObject* meta = &TRadioPanel::staticMetaObject;
    // Counting from 0 rather than propertyOffset() takes in the properties inherited from the base
    // classes too.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        if (IndexOfPublishedProperty(meta, name) >= 0) {
            EXPECT_TRUE(listed.contains(name)) << name;
        }
    }
}

// A form holding one radio panel read from a layout.
class RadioPanelLayoutTest : public ::testing::Test {
protected:
    RadioPanelLayoutTest() { RegisterSetupCtrls(); }
    // PanelProperties goes into the XML unescaped, so it can carry whole elements. The result is
    // null when P is absent or of another class. The panel is looked up on Form, which lives as
    // long as the test.
    TRadioPanel* Read(const QString& PanelProperties)
    {
        const QString layout = R"(<object class="TForm" name="F"><object class="TRadioPanel" name="P">%1</object></object>)";
        ReadLayout(&Form, layout.arg(PanelProperties).toUtf8(), QStringLiteral("panel.xml"));
        return qobject_cast<TRadioPanel*>(Form.FindComponent(QStringLiteral("P")));
    }
    TForm Form{nullptr};
};

struct BevelOuterRow {
    const char* Name;
    const char* Properties;
    TBevelCut Expected;
};

// Adds the row through WithParamInterface because the fixture is already a Test; TestWithParam
// would bring in a second Test base.
class RadioPanelBevelOuterTest : public RadioPanelLayoutTest, public ::testing::WithParamInterface<BevelOuterRow> {};

TEST_P(RadioPanelBevelOuterTest, EndsAsTheLayoutSaysOrWithout)
{
    TRadioPanel* panel = Read(QString::fromLatin1(GetParam().Properties));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BevelOuter(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RadioPanelBevelOuterTest,
    ::testing::Values(BevelOuterRow{"LeftOut", "<Left>1</Left>", bvNone},
        BevelOuterRow{"ExplicitNone", "<BevelOuter>bvNone</BevelOuter>", bvNone},
        BevelOuterRow{"Raised", "<BevelOuter>bvRaised</BevelOuter>", bvRaised}),
    RowName());

TEST_F(RadioPanelLayoutTest, ALayoutCannotGiveItACaption)
{
    // Read has to throw: if it does not, FAIL records the failure and returns. An exception of
    // another type passes this handler by and fails the test in GoogleTest.
    try {
        Read(QStringLiteral("<Caption>Base</Caption>"));
        FAIL() << "a layout gave the panel a caption";
    } catch (const ELayoutError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("P: unknown property \"Caption\""))) << e.Message().toStdString();
    }
}

TEST(RadioPanelTest, FinalAnchorsTakeHoldOnlyInThePopup)
{
    TRadioPanel panel(nullptr);
    const TAnchors all = TAnchors(akLeft) | akTop | akRight | akBottom;
    // Outside the popup the write is only stored: FinalAnchors gives all four sides while Anchors
    // keeps the default left and top.
    panel.SetFinalAnchors(all);
    EXPECT_EQ(panel.FinalAnchors(), all);
    EXPECT_EQ(panel.Anchors(), TAnchors(akLeft) | akTop);
    panel.SetInPopup(true);
    // A different set from the first, so that Anchors matching it can only come from this write
    // and not from the earlier one taking hold with SetInPopup.
    panel.SetFinalAnchors(TAnchors(akRight) | akBottom);
    EXPECT_EQ(panel.FinalAnchors(), TAnchors(akRight) | akBottom);
    EXPECT_EQ(panel.Anchors(), TAnchors(akRight) | akBottom);
}

TEST(RadioPanelTest, WritingLinesCopiesThem)
{
    TRadioPanel panel(nullptr);
    TStrings text;
    text.SetItems({QStringLiteral("first"), QString(), QStringLiteral("third")});
    panel.SetLines(&text);
    // Changing the source after the write tells a copy from a shared list; a panel that kept the
    // pointer would now show "changed".
    text.SetItems({QStringLiteral("changed")});
    EXPECT_NE(panel.Lines(), &text);
    EXPECT_EQ(panel.Lines()->Items(), (QStringList{"first", "", "third"}));
    panel.SetLines(nullptr);
    EXPECT_EQ(panel.Lines()->Count(), 0);
}

// Not a two-pin jumper, as the three-pin one is not; it has no Closed to set.
class TOtherJumper : public TGraphicControl {
    Q_OBJECT
public:
    using TGraphicControl::TGraphicControl;
};

// A two-pin jumper that counts its repaint requests: one for each write that changes it.
using TCountingJumper = Counting<TTwoJumper>;

// Of a class derived from the two-pin jumper, which the radio step does not count.
class TDerivedTwoJumper : public TCountingJumper {
    Q_OBJECT
public:
    using TCountingJumper::TCountingJumper;
};

// The children of a radio panel, one letter each (J: two-pin jumper, D:
// derived from it, O: another class), their states before the click and
// after the radio step (C: closed, .: open, -: no state), the child clicked,
// and whether OnRadioChange is raised.
struct RadioStepRow {
    const char* Name;
    const char* Children;
    // Read at each child's index, so Before and After need one letter for each letter of Children.
    const char* Before;
    int Clicked;
    const char* After;
    // In these rows the event is raised just when the step itself changes a state, after the
    // click's flip.
    bool Raised;
};

class RadioStepTest : public ::testing::TestWithParam<RadioStepRow> {
protected:
    RadioStepTest()
    {
        for (const char kind : std::string(GetParam().Children)) {
            TControl* child = kind == 'J' ? new TCountingJumper(&Panel)
                : kind == 'D'             ? new TDerivedTwoJumper(&Panel)
                                          : static_cast<TControl*>(new TOtherJumper(&Panel));
            child->SetParent(&Panel);
            if (auto* jumper = qobject_cast<TTwoJumper*>(child))
                jumper->SetClosed(GetParam().Before[Children.size()] == 'C');
            // Added last, because until then Children.size() is this child's index, which is how
            // its letter in Before is found.
            Children.push_back(child);
        }
    }
    std::string States() const
    {
        std::string states;
        for (TControl* child : Children) {
            // Goes through the Qt property rather than a cast, so a class without Closed needs no
            // case of its own: its QVariant is invalid and gives '-'.
            const QVariant closed = child->property("Closed");
            states += !closed.isValid() ? '-' : closed.toBool() ? 'C' : '.';
        }
        return states;
    }

    TRadioPanel Panel{nullptr};
    std::vector<TControl*> Children;
};

TEST_P(RadioStepTest, TheClickedJumperEndsClosedAndEveryOtherTwoPinJumperOpen)
{
    auto* clicked = qobject_cast<TTwoJumper*>(Children.at(size_t(GetParam().Clicked)));
    ASSERT_NE(clicked, nullptr);
    // The jumper's click flips it before it asks for the radio step.
    clicked->SetClosed(!clicked->Closed());
    // The state to count from: for JOJD with C-.C and child 2 clicked, the flip gives C-CC and the
    // step .-CC, so only child 0 may ask for a repaint, once.
    const std::string afterClick = States();
    for (TControl* child : Children)
        if (auto* jumper = dynamic_cast<TCountingJumper*>(child))
            jumper->Invalidations = 0;
    std::vector<TObject*> senders;
    Panel.SetOnRadioChange([&](TObject* Sender) { senders.push_back(Sender); });

    Panel.SelectJumper(clicked);

    EXPECT_EQ(States(), GetParam().After);
    // Comparing whole lists checks the number of calls as well as the sender, which is the clicked
    // jumper and not the panel.
    EXPECT_EQ(senders, GetParam().Raised ? std::vector<TObject*>{clicked} : std::vector<TObject*>{});
    // Each jumper that had to change changed once; the others were left alone.
    for (size_t i = 0; i < Children.size(); ++i) {
        if (auto* jumper = dynamic_cast<TCountingJumper*>(Children[i])) {
            EXPECT_EQ(jumper->Invalidations, afterClick[i] != GetParam().After[i] ? 1 : 0) << "child " << i;
        }
    }
}

// ClosedJumperClickedAgain starts at .C., the flip leaves all three open, and the step closes
// child 1 again, so the event is raised though the states end as they began. In the last row the
// flip alone gives CC-, leaving the step nothing to change and no event to raise.
INSTANTIATE_TEST_SUITE_P(Clicks, RadioStepTest,
    ::testing::Values(RadioStepRow{"OpenJumperAmongThree", "JJJ", "C..", 1, ".C.", true},
        RadioStepRow{"ClosedJumperClickedAgain", "JJJ", ".C.", 1, ".C.", true},
        RadioStepRow{"OnlyJumperOpenBeforeTheClick", "J", ".", 0, "C", false},
        RadioStepRow{"OnlyJumperClosedBeforeTheClick", "J", "C", 0, "C", true},
        RadioStepRow{"OtherClassesAreLeftAlone", "JOJD", "C-.C", 2, ".-CC", true},
        RadioStepRow{"OtherClassesCountForNothing", "DJO", "C.-", 1, "CC-", false}),
    RowName());

TEST(RadioPanelTest, PaintsTheDesktopsButtonFace)
{
    TRadioPanel panel(nullptr);
    const QImage image = panel.PaintToImage();
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    // ASSERT leaves at the first wrong pixel; at the default 194 by 100 there could otherwise be
    // 19,400 reports.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), face) << x << ", " << y;
}

// The edges a panel paints, read from each side towards the middle, one
// letter a pixel: F frame, L light and D dark bevel side, C the panel's Color.
struct PaintedEdgesRow {
    const char* Name;
    TBorderStyle BorderStyle;
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    // Ends in C to show where the edges stop. Its length sets how deep all four sides are read, so
    // BottomRight must be as long.
    const char* TopLeft;
    const char* BottomRight;
};

class RadioPanelEdgesTest : public ::testing::TestWithParam<PaintedEdgesRow> {
protected:
    // The letters of Count pixels from (X, Y) on in steps of (DX, DY).
    static std::string Read(const QImage& Image, int X, int Y, int DX, int DY, size_t Count)
    {
        const std::pair<TColor, char> letters[] = {
            {clWindowFrame, 'F'}, {clBtnHighlight, 'L'}, {clBtnShadow, 'D'}, {clYellow, 'C'}};
        std::string read;
        for (size_t i = 0; i < Count; ++i, X += DX, Y += DY) {
            char letter = '?';
            for (const auto& [color, name] : letters)
                if (Image.pixel(X, Y) == ToQColor(color).rgb())
                    letter = name;
            read += letter;
        }
        return read;
    }
};

TEST_P(RadioPanelEdgesTest, FrameThenOuterBevelThenBorderThenInnerBevel)
{
    const PaintedEdgesRow& row = GetParam();
    // Read tells edges apart by colour alone and the last match wins, so two equal colours would
    // give false letters. The set has four entries only when all differ.
    std::set<QRgb> distinct;
    for (TColor c : {clWindowFrame, clBtnHighlight, clBtnShadow, clYellow})
        distinct.insert(ToQColor(c).rgb());
    ASSERT_EQ(distinct.size(), 4u) << "the palette gives two edges one colour";

    TRadioPanel panel(nullptr);
    // With 40 by 30 pixels the far edges are x 39 and y 29, and the probes at x 20 and y 15 keep
    // clear of the corners, where two sides meet.
    panel.SetBounds(0, 0, 40, 30);
    panel.SetColor(clYellow);
    panel.SetBorderStyle(row.BorderStyle);
    panel.SetBevelOuter(row.Outer);
    panel.SetBevelInner(row.Inner);
    panel.SetBevelWidth(row.BevelWidth);
    panel.SetBorderWidth(row.BorderWidth);
    const QImage image = panel.PaintToImage();
    const size_t depth = strlen(row.TopLeft);
    EXPECT_EQ(Read(image, 0, 15, 1, 0, depth), row.TopLeft) << "left";
    EXPECT_EQ(Read(image, 20, 0, 0, 1, depth), row.TopLeft) << "top";
    EXPECT_EQ(Read(image, 39, 15, -1, 0, depth), row.BottomRight) << "right";
    EXPECT_EQ(Read(image, 20, 29, 0, -1, depth), row.BottomRight) << "bottom";
}

// Raised is light at the top and left and dark at the bottom and right; lowered is the reverse.
// BorderBetweenTheBevels adds up as one pixel of outer bevel, two of the panel's colour and one of
// inner bevel: L, CC, D. An outer bvSpace shows the panel's colour but still takes up BevelWidth,
// so the inner bevel starts at pixel 2: CC, LL.
INSTANTIATE_TEST_SUITE_P(Edges, RadioPanelEdgesTest,
    ::testing::Values(PaintedEdgesRow{"None", bsNone, bvNone, bvNone, 1, 0, "CC", "CC"},
        PaintedEdgesRow{"RaisedOuter", bsNone, bvRaised, bvNone, 1, 0, "LC", "DC"},
        PaintedEdgesRow{"WideLoweredOuter", bsNone, bvLowered, bvNone, 2, 0, "DDC", "LLC"},
        PaintedEdgesRow{"BorderBetweenTheBevels", bsNone, bvRaised, bvLowered, 1, 2, "LCCDC", "DCCLC"},
        PaintedEdgesRow{"FrameAlone", bsSingle, bvNone, bvNone, 1, 0, "FC", "FC"},
        PaintedEdgesRow{"FrameOutsideTheBevel", bsSingle, bvRaised, bvNone, 1, 0, "FLC", "FDC"},
        PaintedEdgesRow{"SpaceBevelKeepsItsWidth", bsNone, bvSpace, bvRaised, 2, 0, "CCLLC", "CCDDC"}),
    RowName());

} // namespace

#include "RadioPanelTest.moc"
