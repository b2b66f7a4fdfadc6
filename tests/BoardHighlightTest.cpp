// The highlight circle: the ring's pixels, looks taken once from what lies
// beneath, the look each state shows, the type's colours, the title's two
// forms, the menu taken from the board image, linking a setting panel, and
// the four highlights of the main window.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "Exceptions.h"
#include "Form.h"
#include "Jpeg.h"
#include "Layout.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Seams.h"
#include "SetupCtrls.h"
#include "template.h"

#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Colour of one pixel as plain channels. The defaulted comparison is what EXPECT_EQ uses, and
// alpha is left out, so two pixels that differ in alpha alone count as equal.
struct Rgb {
    int R, G, B;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds PrintTo by the namespace of its argument, so this overload has to stay in the
// same namespace as Rgb. Without it a failed comparison would print raw bytes.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.R << ", " << c.G << ", " << c.B << ')'; }

Rgb PixelOf(const QImage& Image, QPoint P)
{
    const QRgb c = Image.pixel(P);
    return {qRed(c), qGreen(c), qBlue(c)};
}

// Rows print as their names when a case fails.
template <class Row>
    requires requires(const Row& R) { std::string(R.Name); }
// The constraint admits any type whose Name converts to std::string, whether that is a std::string
// or a const char*. Types without such a Name, Rgb among them, keep their own printing.
void PrintTo(const Row& R, std::ostream* os)
{
    *os << R.Name;
}

TColor ColorOf(Rgb C) { return ColorFromRGB(C.R, C.G, C.B); }

// Names the three prepared looks, so that one table value can choose both a strength and a bitmap.
enum class Look { Idle, Half, Full };

// Gives the strength the highlight's present type assigns to a look. Idle is reached through the
// default branch, so a new enumerator would silently be treated as Idle here and in LookOf.
float StrengthOf(const TBoardHighlight& Highlight, Look Which)
{
    switch (Which) {
    case Look::Half:
        return Highlight.HalfStrength();
    case Look::Full:
        return Highlight.FullStrength();
    default:
        return Highlight.IdleStrength();
    }
}

// Counterpart of StrengthOf for the rendered bitmaps. The tests read it after a paint, because the
// first paint is what renders the looks.
const TBitmap& LookOf(const TBoardHighlight& Highlight, Look Which)
{
    switch (Which) {
    case Look::Half:
        return Highlight.HalfLook();
    case Look::Full:
        return Highlight.FullLook();
    default:
        return Highlight.IdleLook();
    }
}

// A highlight on a plain panel of one colour.
class HighlightTest : public ::testing::Test {
protected:
    // The bevel is switched off so that the highlight lies on one flat colour. With an edge drawn
    // around the parent, the expected pixel values near it would no longer follow from the
    // background colour alone.
    HighlightTest()
    {
        Parent.SetBevelOuter(bvNone);
        Parent.SetBounds(0, 0, 120, 90);
        Highlight = new TBoardHighlight(&Parent);
        Highlight->SetBounds(HighlightLeft, HighlightTop, 65, 65);
        Highlight->SetParent(&Parent);
    }
    // What the parent shows where the highlight lies.
    QImage Shown() { return Parent.PaintToImage().copy(HighlightLeft, HighlightTop, 65, 65); }

    // With 65 by 65 pixels the highlight ends at 85, 75, inside the 120 by 90 parent, so the
    // rectangle that Shown cuts out lies wholly on the parent's image.
    static constexpr int HighlightLeft = 20, HighlightTop = 10;
    TCustomPanel Parent{nullptr};
    // Created with Parent as its owner, and no test deletes it.
    TBoardHighlight* Highlight;
};

// Points of a 65 by 65 highlight; the rim is the corners and the end pixels
// of the middle row and column.
const QPoint Centre(32, 32), BandPeak(60, 32), NearTheRim(1, 32);
// At these eight points the ring adds nothing, so the table expects the untouched background there
// in all three looks.
const std::vector<QPoint> Rim = {{0, 0}, {64, 0}, {0, 64}, {64, 64}, {32, 0}, {32, 64}, {0, 32}, {64, 32}};

const Rgb Black{0, 0, 0}, White{255, 255, 255}, NearBlack{2, 2, 2}, Brown{90, 60, 30};

// One row of expected ring pixels. Both tests of RingPixelTest read the same rows, so a changed
// value must hold for the direct blend and for the painted looks alike.
struct RingPixels {
    std::string Name;
    THighlightType Type;
    Look Which;
    Rgb Background;
    std::vector<QPoint> Points;
    Rgb Expected;
    // Most rows rely on this default. A row that gives another size must also choose its points
    // inside that size.
    QSize Size{65, 65};
};

// At the band's peak the tint has its full strength: yellow over black gives 255 * 0.5 = 127.5,
// rounded to 128, when idle, and 255 * 0.75 = 191.25, rounded to 191, when half lit. Over a
// background of 2 the idle sum is 2 * 0.5 + 127.5 = 128.5, which also gives 128, where rounding
// halves up would give 129.
const RingPixels RingCases[] = {
    {"SettingsIdleCentreOverBlack", htSettings, Look::Idle, Black, {Centre}, {20, 20, 0}},
    {"SettingsIdleBandPeakOverBlack", htSettings, Look::Idle, Black, {BandPeak}, {128, 128, 0}},
    {"SettingsIdleCentreOverWhite", htSettings, Look::Idle, White, {Centre}, {255, 255, 235}},
    // The red sum 128.5 goes to the even 128.
    {"SettingsIdleBandPeakRoundsHalvesToEven", htSettings, Look::Idle, NearBlack, {BandPeak}, {128, 128, 1}},
    {"SettingsHalfBandPeakOverBlack", htSettings, Look::Half, Black, {BandPeak}, {191, 191, 0}},
    {"SettingsFullBandPeakIsWhite", htSettings, Look::Full, Black, {BandPeak}, {255, 255, 255}},
    {"SettingsFullCentreIsNotWhitened", htSettings, Look::Full, Black, {Centre}, {41, 41, 0}},
    {"SettingsFullNearTheRimIsNotWhitened", htSettings, Look::Full, Black, {NearTheRim}, {128, 128, 0}},
    {"OptionsIdleCentreOverBlack", htOptions, Look::Idle, Black, {Centre}, {0, 0, 10}},
    {"OptionsIdleBandPeakOverBlack", htOptions, Look::Idle, Black, {BandPeak}, {0, 0, 64}},
    {"CalibrationIdleCentreOverBlack", htCalibration, Look::Idle, Black, {Centre}, {20, 0, 0}},
    {"IdleRimKeepsTheBackground", htSettings, Look::Idle, Brown, Rim, Brown},
    {"HalfRimKeepsTheBackground", htSettings, Look::Half, Brown, Rim, Brown},
    {"FullRimKeepsTheBackground", htSettings, Look::Full, Brown, Rim, Brown},
    // A wide highlight scales each axis by its own size: the left end of the
    // middle row lies in the band, the top of the middle column further in.
    {"WideIdleLeftEnd", htSettings, Look::Idle, Black, {{1, 19}}, {22, 22, 0}, {92, 39}},
    {"WideIdleTopEnd", htSettings, Look::Idle, Black, {{46, 1}}, {54, 54, 0}, {92, 39}},
};

class RingPixelTest : public HighlightTest, public ::testing::WithParamInterface<RingPixels> {};

// Calls the blend directly on a prepared bitmap, with no painting involved. If this test passes
// while the next one fails, the fault lies in how the looks are taken from the parent and not in
// the arithmetic.
TEST_P(RingPixelTest, BlendRingTintsABitmapHoldingTheBackground)
{
    const RingPixels& row = GetParam();
    Highlight->SetHighlightType(row.Type);
    // The format carries no alpha, and the fill covers every pixel, so each blended value depends
    // on the row's background colour and the ring alone.
    QImage background(row.Size, QImage::Format_RGB32);
    background.fill(QColor(row.Background.R, row.Background.G, row.Background.B));
    TBitmap bitmap(background);
    // The extents passed are the last column and row, not the sizes: 64 for a width of 65, which
    // puts the centre exactly on pixel 32. The last argument turns on whitening, which belongs to
    // the full look alone.
    TBoardHighlight::BlendRing(bitmap, row.Size.width() - 1, row.Size.height() - 1,
                               StrengthOf(*Highlight, row.Which), Highlight->RingColor(), row.Which == Look::Full);
    for (const QPoint p : row.Points)
        EXPECT_EQ(PixelOf(bitmap.Image(), p), row.Expected) << "at " << p.x() << "," << p.y();
}

// Checks the same rows through the control itself: the highlight takes its background from the
// parent, and one paint of the parent leaves all three looks ready, including those not shown.
TEST_P(RingPixelTest, TheFirstPaintRendersTheLooksFromTheParentsSurface)
{
    const RingPixels& row = GetParam();
    Highlight->SetHighlightType(row.Type);
    Highlight->SetBounds(0, 0, row.Size.width(), row.Size.height());
    // The colour has to be set before the paint, since outside a designer the looks are rendered
    // once and later colours no longer reach them.
    Parent.SetColor(ColorOf(row.Background));
    Parent.PaintToImage();
    const QImage& look = LookOf(*Highlight, row.Which).Image();
    // The size is asserted first, because reading a pixel outside a smaller image would give no
    // meaningful colour.
    ASSERT_EQ(look.size(), row.Size);
    for (const QPoint p : row.Points)
        EXPECT_EQ(PixelOf(look, p), row.Expected) << "at " << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(Rings, RingPixelTest, ::testing::ValuesIn(RingCases), RowName());

TEST(HighlightCreateTest, GivesASettingsHighlightOf65By65)
{
    TBoardHighlight fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 65);
    EXPECT_EQ(fresh.Height(), 65);
    EXPECT_EQ(fresh.HighlightType(), htSettings);
    EXPECT_EQ(fresh.RingColor(), clYellow);
    // The strengths 0.5, 0.75 and 1 are exact in binary, so comparing floats for equality is sound
    // here.
    EXPECT_EQ(fresh.IdleStrength(), 0.5f);
    EXPECT_EQ(fresh.HalfStrength(), 0.75f);
    EXPECT_EQ(fresh.FullStrength(), 1.0f);
    EXPECT_TRUE(fresh.CreatePopup());
    EXPECT_FALSE(fresh.Lit() || fresh.PopupActive() || fresh.Pinned());
    EXPECT_EQ(fresh.RadioPanel(), nullptr);
    EXPECT_EQ(fresh.HostMenu(), nullptr);
    EXPECT_TRUE(fresh.Title().isEmpty());
}

// The parent turns from black to white between two paints. A highlight that blended again would
// show 255, 255, 235 at its centre; the stored look still shows 20, 20, 0.
TEST_F(HighlightTest, LaterPaintsCopyTheFirstLooksWhateverLiesBeneathNow)
{
    Parent.SetColor(clBlack);
    const QImage first = Shown();
    Parent.SetColor(clWhite);
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Highlight->IdleLook().Image(), first);
    // Ties the first image to the black background. Without this line two equally blank images
    // would satisfy the comparisons above.
    EXPECT_EQ(PixelOf(first, Centre), (Rgb{20, 20, 0}));
}

// The reverse of the case above: while designing, the second paint must take the new white
// background, both on the parent and in the stored idle look.
TEST_F(HighlightTest, InADesignerEveryPaintRendersTheLooksAgain)
{
    // Set before the first paint, so that both paints happen in design mode.
    Highlight->SetDesigning(true);
    Parent.SetColor(clBlack);
    Shown();
    Parent.SetColor(clWhite);
    EXPECT_EQ(PixelOf(Shown(), Centre), (Rgb{255, 255, 235}));
    EXPECT_EQ(PixelOf(Highlight->IdleLook().Image(), Centre), (Rgb{255, 255, 235}));
}

// One combination of the two flags and the look it must show.
struct LookState {
    std::string Name;
    bool Lit, PopupActive;
    Look Shows;
};

class LookSelectionTest : public HighlightTest, public ::testing::WithParamInterface<LookState> {};

// The looks are rendered by a paint with neither flag set. The flags then merely choose which
// finished bitmap the next paint copies, so the whole image can be compared with that bitmap.
TEST_P(LookSelectionTest, PaintCopiesTheLookOfTheState)
{
    const LookState& row = GetParam();
    Parent.SetColor(clBlack);
    Shown();
    Highlight->SetLit(row.Lit);
    Highlight->SetPopupActive(row.PopupActive, false);
    EXPECT_EQ(Shown(), LookOf(*Highlight, row.Shows).Image());
}

// The flags count equally: either one alone gives the half look, and both together give the full
// look. All four combinations are listed.
INSTANTIATE_TEST_SUITE_P(States, LookSelectionTest,
                         ::testing::Values(LookState{"Neither", false, false, Look::Idle},
                                           LookState{"LitOnly", true, false, Look::Half},
                                           LookState{"PopupActiveOnly", false, true, Look::Half},
                                           LookState{"Both", true, true, Look::Full}),
                         RowName());

// Counts refresh requests and still passes each one on, so the control behaves as usual while it
// is being counted.
class TCountingHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    void Invalidate() override
    {
        ++Invalidations;
        TBoardHighlight::Invalidate();
    }
    int Invalidations = 0;
};

// A parent and a highlight whose refreshes are counted from zero. The highlight keeps its initial
// position and size, so it covers 0, 0 to 65, 65 of the parent.
class CountingHighlightTest : public ::testing::Test {
protected:
    CountingHighlightTest()
    {
        Parent.SetBevelOuter(bvNone);
        Parent.SetBounds(0, 0, 100, 100);
        Parent.SetColor(clBlack);
        Highlight->SetParent(&Parent);
        // Reset last, so that refreshes asked for while the highlight was being placed do not
        // enter the counts the tests compare.
        Highlight->Invalidations = 0;
    }

    // Must stay declared before Highlight: members are initialised in the order of declaration,
    // and the initialiser below already uses Parent as owner.
    TCustomPanel Parent{nullptr};
    TCountingHighlight* Highlight = new TCountingHighlight(&Parent);
};

// Writing the value a flag already has asks for no repaint, and each real change asks for exactly
// one. Pinning changes nothing on show, so the count stays at 2.
TEST_F(CountingHighlightTest, TheStatesRefreshOnlyWhenTheyChange)
{
    Highlight->SetLit(false);
    Highlight->SetPopupActive(false, false);
    EXPECT_EQ(Highlight->Invalidations, 0);
    Highlight->SetLit(true);
    EXPECT_EQ(Highlight->Invalidations, 1);
    Highlight->SetPopupActive(true, false);
    EXPECT_EQ(Highlight->Invalidations, 2);
    Highlight->SetPinned(true);
    EXPECT_EQ(Highlight->Invalidations, 2);
}

// A new highlight is of type htSettings already, so this write changes nothing.
TEST_F(CountingHighlightTest, TheSameTypeAgainDoesNotRefresh)
{
    Highlight->SetHighlightType(htSettings);
    EXPECT_EQ(Highlight->Invalidations, 0);
}

// The type decides colour and strengths at once, but the looks were blended at the first paint and
// stay yellow. Code that needs another ring colour on show must set the type before that paint.
TEST_F(CountingHighlightTest, AnotherTypeAfterTheFirstPaintChangesTheColoursButNotTheLooks)
{
    Parent.PaintToImage();
    // QImage copies keep their pixels even if the highlight's bitmaps are drawn over later, so
    // these hold the state before the type changes.
    const QImage idle = Highlight->IdleLook().Image(), full = Highlight->FullLook().Image();
    Highlight->SetHighlightType(htOptions);
    EXPECT_EQ(Highlight->Invalidations, 1);
    EXPECT_EQ(Highlight->RingColor(), clBlue);
    EXPECT_EQ(Highlight->IdleStrength(), 0.25f);
    EXPECT_EQ(Highlight->HalfStrength(), 0.5f);
    EXPECT_EQ(Highlight->FullStrength(), 1.0f);
    const QImage shown = Parent.PaintToImage().copy(0, 0, 65, 65);
    EXPECT_EQ(shown, idle);
    EXPECT_EQ(Highlight->IdleLook().Image(), idle);
    EXPECT_EQ(Highlight->FullLook().Image(), full);
}

// A title as it is written, with the two texts derived from it.
struct TitleForms {
    std::string Name;
    QString Title, PopupCaption, MenuNameBase;
};

class TitleTest : public ::testing::TestWithParam<TitleForms> {};

// Needs neither parent nor paint, because both forms are derived from the title alone.
TEST_P(TitleTest, GivesThePopupCaptionAndTheMenuNameBase)
{
    const TitleForms& row = GetParam();
    TBoardHighlight highlight(nullptr);
    highlight.SetTitle(row.Title);
    EXPECT_EQ(highlight.Title(), row.Title);
    EXPECT_EQ(highlight.PopupCaption(), row.PopupCaption);
    EXPECT_EQ(highlight.MenuNameBase(), row.MenuNameBase);
}

// The caption loses its ampersands and nothing else. The name base also loses spaces, slashes and
// leading digits: "&Slot 8/Wait State" becomes "Slot 8/Wait State" and then "Slot8WaitState",
// where the 8 stays because a letter precedes it. A title without a usable first character, such
// as "8/16", gives an empty base, so callers must expect one.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleForms{"BaseAddress", "&Base Address", "Base Address", "BaseAddress"},
                      TitleForms{"IRQLevel", "&IRQ Level", "IRQ Level", "IRQLevel"},
                      TitleForms{"InterruptEnabling", "Interrupt &Enabling", "Interrupt Enabling", "InterruptEnabling"},
                      TitleForms{"Slot8WaitState", "&Slot 8/Wait State", "Slot 8/Wait State", "Slot8WaitState"},
                      TitleForms{"LeadingDigitsGo", "1st Try", "1st Try", "stTry"},
                      TitleForms{"DoubledAmpersandsGoToo", "A&&B", "AB", "AB"},
                      TitleForms{"AlreadyAnIdentifier", "_Slot8", "_Slot8", "_Slot8"},
                      TitleForms{"NoLetterLeavesNothing", "8/16", "8/16", ""},
                      TitleForms{"Empty", "", "", ""}),
    RowName());

// A class of its own name, derived from the board image.
class TDerivedBoard : public TBoardImage {
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};

// A kind of parent and whether a highlight on it should find a menu.
struct HostParent {
    std::string Name;
    bool TakesTheMenu;
    // Builds the parent at the time of the test. The owner passed in receives the new control, so
    // the caller has nothing to delete.
    std::function<TWinControl*(TComponent* Owner, TMainMenu* Menu)> Create;
};

// Written once for both board classes, so that the two rows differ in nothing but the class of the
// parent.
template <class Board>
TWinControl* BoardWithMenu(TComponent* Owner, TMainMenu* Menu)
{
    auto* board = new Board(Owner);
    board->SetMenu(Menu);
    return board;
}

class HostMenuTest : public ::testing::TestWithParam<HostParent> {};

// The menu is taken from a parent of exactly the board image's class. A derived board carries the
// same menu and still yields none, so subclassing the board image cuts its highlights off from the
// menu.
TEST_P(HostMenuTest, TheFirstPaintTakesTheMenuOfABoardImageParentOnly)
{
    const HostParent& row = GetParam();
    TCustomPanel owner(nullptr);
    auto* menu = new TMainMenu(&owner);
    TWinControl* parent = row.Create(&owner, menu);
    auto* highlight = new TBoardHighlight(&owner);
    highlight->SetParent(parent);
    // Painting the parent paints the highlight as well, and that first paint is when the menu is
    // looked up.
    parent->PaintToImage();
    EXPECT_EQ(highlight->HostMenu(), row.TakesTheMenu ? menu : nullptr);
}

// The panel row ignores the menu it is handed, while the derived board does have it set. Together
// they separate having no menu from being of the wrong class.
INSTANTIATE_TEST_SUITE_P(
    Parents, HostMenuTest,
    ::testing::Values(HostParent{"BoardImage", true, BoardWithMenu<TBoardImage>},
                      HostParent{"DerivedBoard", false, BoardWithMenu<TDerivedBoard>},
                      HostParent{"Panel", false, [](TComponent* o, TMainMenu*) -> TWinControl* { return new TCustomPanel(o); }}),
    RowName());

// Two highlights under one parent and two panels; BaseHighlight holds
// BasePanel, OtherHighlight starts with OtherPanel.
class LinkTest : public ::testing::Test {
protected:
    // Both highlights get the same title and keep the same type, which makes them one group. The
    // names matter too, since the messages checked below quote them.
    LinkTest()
    {
        Parent.SetName("Board");
        BasePanel->SetName("BasePanel");
        OtherPanel->SetName("OtherPanel");
        for (auto [highlight, name] : {std::pair{BaseHighlight, "Base"}, std::pair{OtherHighlight, "Other"}}) {
            highlight->SetName(name);
            highlight->SetTitle("&Base Address");
            highlight->SetParent(&Parent);
        }
        // Done while nothing is in design mode, so giving the two members of one group different
        // panels raises no question.
        BaseHighlight->SetRadioPanel(BasePanel);
        OtherHighlight->SetRadioPanel(OtherPanel);
    }
    // Puts the parent and both highlights in the same mode. It is called after the constructor, so
    // the setup itself always runs outside design mode.
    void SetDesigning(bool Value)
    {
        // The casts give the braced list a single element type, which a range-for over such a list
        // requires.
        for (TComponent* c : {static_cast<TComponent*>(&Parent), static_cast<TComponent*>(BaseHighlight),
                              static_cast<TComponent*>(OtherHighlight)})
            c->SetDesigning(Value);
    }

    // Declared first because the panels and highlights below name it as owner in their
    // initialisers.
    TCustomPanel Parent{nullptr};
    TRadioPanel* BasePanel = new TRadioPanel(&Parent);
    TRadioPanel* OtherPanel = new TRadioPanel(&Parent);
    TBoardHighlight* BaseHighlight = new TBoardHighlight(&Parent);
    TBoardHighlight* OtherHighlight = new TBoardHighlight(&Parent);
};

// A panel may be shared within a group. Taking over the one Base holds therefore succeeds, and it
// does so without a message even in design mode.
TEST_F(LinkTest, APanelOfTheSameGroupIsTakenSilently)
{
    SetDesigning(true);
    TestMessageBoxes boxes;
    OtherHighlight->SetRadioPanel(BasePanel);
    EXPECT_EQ(OtherHighlight->RadioPanel(), BasePanel);
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

// A title and type that move the second highlight out of Base's group, and the mode in which it
// then asks for Base's panel.
struct Refusal {
    std::string Name;
    QString OtherTitle;
    THighlightType OtherType;
    bool Designing;
};

class RefusalTest : public LinkTest, public ::testing::WithParamInterface<Refusal> {};

// A refused write leaves both highlights with the panels they had. The refusal holds in either
// mode; design mode adds just the message, so running code sees no sign of it except the unchanged
// property.
TEST_P(RefusalTest, APanelOfAnotherGroupIsRefusedAndOnlyADesignerIsTold)
{
    const Refusal& row = GetParam();
    // Title and type are changed before the panel is written, because the group is judged at the
    // time of that write.
    OtherHighlight->SetTitle(row.OtherTitle);
    OtherHighlight->SetHighlightType(row.OtherType);
    SetDesigning(row.Designing);
    TestMessageBoxes boxes;
    OtherHighlight->SetRadioPanel(BasePanel);
    EXPECT_EQ(OtherHighlight->RadioPanel(), OtherPanel);
    EXPECT_EQ(BaseHighlight->RadioPanel(), BasePanel);
    // An assertion rather than an expectation, so that the code below never indexes an empty list.
    ASSERT_EQ(boxes.Shown.size(), row.Designing ? 1 : 0);
    if (row.Designing) {
        EXPECT_EQ(boxes.Shown[0].Text, "BasePanel has already been assigned to Base.");
        // The low four bits of a message box's flags hold its buttons. Masking keeps an icon or
        // another option from upsetting the comparison.
        EXPECT_EQ(boxes.Shown[0].Flags & 0xF, MB_OK);
    }
}

// A group is the title exactly as written together with the type. "Base Address" without its
// ampersand is already another group, although its popup caption is the same, and so is an equal
// title with type htOptions.
INSTANTIATE_TEST_SUITE_P(Groups, RefusalTest,
                         ::testing::Values(Refusal{"OtherTitleRunning", "&IRQ Level", htSettings, false},
                                           Refusal{"OtherTitleInADesigner", "&IRQ Level", htSettings, true},
                                           Refusal{"TitleWithoutAmpersandInADesigner", "Base Address", htSettings, true},
                                           Refusal{"OtherTypeInADesigner", "&Base Address", htOptions, true}),
                         RowName());

// The mode, the scripted answer and what must come of them. Answer has no effect in the rows where
// no question is asked.
struct Synchronisation {
    std::string Name;
    bool Designing, Loading;
    int Answer;
    bool Asked, Follows;
};

class SynchronisationTest : public LinkTest, public ::testing::WithParamInterface<Synchronisation> {};

// The new panel belongs to no highlight, so Base takes it in every row. What varies is whether the
// other member of the group is offered the change and whether it accepts.
TEST_P(SynchronisationTest, ADesignerIsAskedWhetherTheGroupFollows)
{
    const Synchronisation& row = GetParam();
    auto* newPanel = new TRadioPanel(&Parent);
    newPanel->SetName("NewPanel");
    SetDesigning(row.Designing);
    // Loading is set on Base alone, the highlight whose property is written.
    BaseHighlight->SetLoading(row.Loading);
    // The answer has to be in place before the write, as the question comes up inside the setter.
    TestMessageBoxes boxes(row.Answer);
    BaseHighlight->SetRadioPanel(newPanel);
    EXPECT_EQ(BaseHighlight->RadioPanel(), newPanel);
    EXPECT_EQ(OtherHighlight->RadioPanel(), row.Follows ? newPanel : OtherPanel);
    ASSERT_EQ(boxes.Shown.size(), row.Asked ? 1 : 0);
    if (row.Asked) {
        EXPECT_EQ(boxes.Shown[0].Text, "Base's RadioPanel property changed. Synchronize linked component Other?");
        EXPECT_EQ(boxes.Shown[0].Flags & 0xF, MB_YESNO);
    }
}

// A question needs design mode and a highlight that is not loading. In the last two rows the
// scripted IDYES is never asked for, and Other keeps its own panel.
INSTANTIATE_TEST_SUITE_P(Answers, SynchronisationTest,
                         ::testing::Values(Synchronisation{"Yes", true, false, IDYES, true, true},
                                           Synchronisation{"No", true, false, IDNO, true, false},
                                           Synchronisation{"WhileLoading", true, true, IDYES, false, false},
                                           Synchronisation{"Running", false, false, IDYES, false, false}),
                         RowName());

// After the first write both members hold BasePanel. Clearing Base asks nothing, and neither does
// setting it back, because the other member already has that panel and there is nothing to
// synchronise.
TEST_F(LinkTest, MembersHoldingTheNewPanelAlreadyAreNotAsked)
{
    SetDesigning(true);
    TestMessageBoxes boxes(IDYES);
    OtherHighlight->SetRadioPanel(BasePanel);
    BaseHighlight->SetRadioPanel(nullptr);
    BaseHighlight->SetRadioPanel(BasePanel);
    EXPECT_EQ(BaseHighlight->RadioPanel(), BasePanel);
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

// With this title SetRadioPanel would refuse BasePanel and report it, as the refusal cases show.
// LinkRadioPanel skips that check, so its caller has to keep the groups consistent.
TEST_F(LinkTest, LinkRadioPanelStoresWithoutChecksOrQuestions)
{
    OtherHighlight->SetTitle("&IRQ Level");
    SetDesigning(true);
    TestMessageBoxes boxes;
    OtherHighlight->LinkRadioPanel(BasePanel);
    EXPECT_EQ(OtherHighlight->RadioPanel(), BasePanel);
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

TEST(HighlightPropertiesTest, PublishesItsOwnAndTheControlsButNotColourFontOrHintText)
{
    for (const char* name : {"CreatePopup", "HighlightType", "RadioPanel", "Title", "Left", "Top", "Width", "Height",
                             "Align", "Anchors", "Enabled", "Constraints", "ShowHint", "ParentShowHint", "Visible",
                             "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        EXPECT_GE(IndexOfPublishedProperty(&TBoardHighlight::staticMetaObject, name), 0) << name;
    // A negative index means the name is not published, so a property added to this list by
    // mistake would show up as a failure with its name.
    for (const char* name : {"Color", "ParentColor", "Font", "ParentFont", "Hint", "OnDblClick"})
        EXPECT_LT(IndexOfPublishedProperty(&TBoardHighlight::staticMetaObject, name), 0) << name;
}

class HighlightLayoutTest : public ::testing::Test {
protected:
    // The control classes are registered before any layout that names them is read.
    HighlightLayoutTest() { RegisterSetupCtrls(); }
    void Read(const char* FirstName)
    {
        // Both references point forward: First names a highlight that appears inside the board
        // image, and RadioPanel names a panel written after it. The reader must therefore settle
        // references to objects it has not yet met. FirstName fills in First, so a test can also
        // point it at the wrong class.
        const QString layout = QStringLiteral(R"(<object class="TForm" name="F">)"
                                              R"(<object class="TBoardImage" name="B"><First>%1</First>)"
                                              R"(<object class="TBoardHighlight" name="H">)"
                                              R"(<HighlightType>htCalibration</HighlightType>)"
                                              R"(<CreatePopup>False</CreatePopup><RadioPanel>P</RadioPanel>)"
                                              R"(<Title>&amp;Calibrate</Title></object></object>)"
                                              R"(<object class="TRadioPanel" name="P"/></object>)")
                                   .arg(QString::fromLatin1(FirstName));
        ReadLayout(&Form, layout.toUtf8(), QStringLiteral("highlight.xml"));
    }

    TForm Form{nullptr};
};

// The title is written with an escaped ampersand, so the highlight receives "&Calibrate" and its
// caption drops the mark.
TEST_F(HighlightLayoutTest, ALayoutSetsTheHighlightAndTheBoardImagesFirst)
{
    Read("H");
    auto* highlight = qobject_cast<TBoardHighlight*>(Form.FindComponent("H"));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->HighlightType(), htCalibration);
    EXPECT_EQ(highlight->RingColor(), clRed);
    EXPECT_FALSE(highlight->CreatePopup());
    EXPECT_EQ(highlight->RadioPanel(), Form.FindComponent("P"));
    EXPECT_EQ(highlight->PopupCaption(), "Calibrate");
    EXPECT_EQ(qobject_cast<TBoardImage*>(Form.FindComponent("B"))->First(), highlight);
}

// P exists but is a radio panel, so the error concerns the class of the target and not a missing
// name.
TEST_F(HighlightLayoutTest, TheBoardImagesFirstMustBeAHighlight)
{
    try {
        Read("P");
        FAIL() << "a panel became the board image's First";
    } catch (const ELayoutError& e) {
        EXPECT_TRUE(e.Message().contains("P is not a TBoardHighlight")) << e.Message().toStdString();
    }
}

struct LaidOut {
    const char* Name;
    TRect Bounds;
    QString Title;
};

// Bounds are left, top, right and bottom, so Base measures 92 by 39, the size of the wide rows in
// RingCases. The order is significant: the test compares it with the order of the board's
// controls.
const LaidOut MainFormHighlights[] = {
    {"Base", {56, 19, 148, 58}, "&Base Address"},
    {"IRQ", {152, 351, 217, 378}, "&IRQ Level"},
    {"IEnable", {201, 277, 243, 294}, "Interrupt &Enabling"},
    {"WaitSlot8Highlight", {226, 350, 251, 376}, "&Slot 8/Wait State"},
};

class MainFormHighlightTest : public ::testing::Test {
protected:
    TBoardImage* Board() const { return qobject_cast<TBoardImage*>(Form.FindComponent("BoardImage1")); }
    // Gives null both when the name is missing and when it belongs to another class, so callers
    // check the result before relying on it.
    TBoardHighlight* Highlight(const char* Name) const
    {
        return qobject_cast<TBoardHighlight*>(Form.FindComponent(Name));
    }

    TMainForm Form{nullptr};
};

TEST_F(MainFormHighlightTest, TheLayoutPutsFourHighlightsOnThePhotograph)
{
    TBoardImage* board = Board();
    ASSERT_NE(board, nullptr);
    // Asserted before the loop, which reaches the controls by index up to 3.
    ASSERT_EQ(board->ControlCount(), 4);
    EXPECT_EQ(board->First(), Highlight("Base"));
    for (int i = 0; i < 4; ++i) {
        const LaidOut& row = MainFormHighlights[i];
        SCOPED_TRACE(row.Name);
        TBoardHighlight* highlight = Highlight(row.Name);
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(board->Controls(i), highlight);
        EXPECT_EQ(highlight->BoundsRect(), row.Bounds);
        EXPECT_EQ(highlight->Title(), row.Title);
        EXPECT_EQ(highlight->HighlightType(), htSettings);
        EXPECT_TRUE(highlight->CreatePopup());
    }
}

// Rebuilds each look from the photograph and compares all pixels. This works because the
// photograph lies unscaled at the board's origin, so a highlight's bounds are also the matching
// rectangle in the picture.
TEST_F(MainFormHighlightTest, TheLooksAreThePhotographBlendedAtTheFirstPaintAndNeverAgain)
{
    TBoardImage* board = Board();
    // Held by value, so the pixels outlive the removal of the picture two lines below.
    const QImage photo = qobject_cast<TJPEGImage*>(board->Picture()->Graphic())->Image();
    board->PaintToImage();
    // With the photograph gone, any look blended again would miss it. The second paint therefore
    // shows whether the stored looks are really reused.
    board->SetPicture(nullptr);
    const QImage later = board->PaintToImage();
    for (const LaidOut& row : MainFormHighlights) {
        SCOPED_TRACE(row.Name);
        const TBoardHighlight* highlight = Highlight(row.Name);
        // Built from position and size, since a TRect's right and bottom lie one past the last
        // pixel while QRect's corner points are inclusive.
        const QRect bounds(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width(), row.Bounds.Height());
        for (const Look which : {Look::Idle, Look::Half, Look::Full}) {
            TBitmap expected(photo.copy(bounds));
            TBoardHighlight::BlendRing(expected, bounds.width() - 1, bounds.height() - 1, StrengthOf(*highlight, which),
                                       highlight->RingColor(), which == Look::Full);
            EXPECT_EQ(LookOf(*highlight, which).Image(), expected.Image());
        }
        EXPECT_EQ(later.copy(bounds), highlight->IdleLook().Image());
        EXPECT_EQ(highlight->HostMenu(), Form.Menu());
    }
}

} // namespace

#include "BoardHighlightTest.moc"
