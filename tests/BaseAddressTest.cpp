// The address switch: how written addresses are cleaned, masked and read
// back, and the picture at 96 pixels per inch: body, slots, knobs, the
// "ON" mark and the labelled band.

#include "DrawingChecks.h"
#include "Exceptions.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "SetupCtrls.h"

#include <gtest/gtest.h>

namespace {

// Upright rows at a height of 61: the band from row 38, slots from row 13
// down to 35, knobs 9 high.
constexpr int BandTop = 38, SlotTop = 13, SlotBottom = 35, KnobHeight = 9;

// A row of switches across an upright picture Width pixels wide.
struct SwitchRow {
    int Width, Count, SwitchWidth, FirstLeft, Step;
    int Left(int k) const { return FirstLeft + k * Step; }
};
constexpr SwitchRow EightAcross129{129, 8, 14, 2, 15};
constexpr SwitchRow TenAcross129{129, 10, 11, 2, 12};
constexpr SwitchRow SevenAcross102{102, 7, 12, 3, 14};

// White, 8 point: 11 pixels high.
void UseLabelFont(TCanvas& Canvas)
{
    Canvas.Font.SetName(QStringLiteral("MS Sans Serif"));
    Canvas.Font.SetHeight(-11);
    Canvas.Font.SetColor(clWhite);
}

// White text in the label font on a Background of Size, placed as on the
// upright picture whose row Top is this image's first.
QImage Lettered(QSize Size, int Top, TColor Background, const std::vector<std::pair<TPoint, QString>>& Texts)
{
    QImage image(Size, QImage::Format_RGB32);
    TCanvas canvas(&image, {0, -Top});
    canvas.Brush.Color = Background;
    canvas.FillRect({0, Top, Size.width(), Top + Size.height()});
    UseLabelFont(canvas);
    canvas.Brush.Style = bsClear;
    for (const auto& [at, text] : Texts)
        canvas.TextOut(at.X, at.Y, text);
    canvas.EndPainting();
    return image;
}

int TextWidth(const QString& Text)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&scratch);
    UseLabelFont(canvas);
    return canvas.TextWidth(Text);
}

// The band with "A" centred over each switch and the line's number below it.
QImage ExpectedBand(const SwitchRow& Row, const std::vector<int>& Bits)
{
    std::vector<std::pair<TPoint, QString>> labels;
    const int left = Row.SwitchWidth / 2 - TextWidth(QStringLiteral("A")) / 2;
    for (int k = 0; k < Row.Count; ++k) {
        labels.push_back({{Row.Left(k) + left, BandTop}, QStringLiteral("A")});
        labels.push_back({{Row.Left(k) + left, BandTop + 10}, QString::number(Bits[size_t(k)])});
    }
    return Lettered({Row.Width, 61 - BandTop}, BandTop, clGreen, labels);
}

// Knobs per switch from the left of the upright row: '^' at the ON end, by
// the mark, 'v' at the far end; each in its grey slot.
::testing::AssertionResult KnobsAt(const QImage& Image, const SwitchRow& Row, const std::string& Ends)
{
    for (int k = 0; k < Row.Count; ++k) {
        const int left = Row.Left(k), right = left + Row.SwitchWidth;
        const bool on = Ends[size_t(k)] == '^';
        const TRect knob = on ? TRect{left, SlotTop, right, SlotTop + KnobHeight}
                              : TRect{left, SlotBottom - KnobHeight, right, SlotBottom};
        const TRect bareSlot = on ? TRect{left + 1, knob.Bottom, right - 1, SlotBottom - 1}
                                  : TRect{left + 1, SlotTop + 1, right - 1, knob.Top};
        for (auto result : {Outlined(Image, {left, SlotTop, right, SlotBottom}, clBlack),
                            IsRectangle(Image, knob, clBlack, clWhite), Filled(Image, bareSlot, clGray)})
            if (!result)
                return result << " (switch " << k << ")";
    }
    return ::testing::AssertionSuccess();
}

class BaseAddressTest : public ::testing::Test {
protected:
    BaseAddressTest()
    {
        Panel.SetBounds(0, 0, 200, 120);
        Switch = new Counting<TBaseAddress>(&Panel);
        Switch->SetParent(&Panel);
    }
    // The panel's switch: 129 by 61, eight switches, half turned.
    void MakePanelSwitch()
    {
        Switch->SetBounds(16, 32, 129, 61);
        Switch->SetNumSwitches(8);
        Switch->SetOrientation(otDown);
    }
    QImage Upright()
    {
        Panel.PaintToImage();
        return Switch->WorkBitmap().Image();
    }

    TCustomPanel Panel{nullptr};
    Counting<TBaseAddress>* Switch;
};

TEST_F(BaseAddressTest, ANewSwitchShowsSevenKnobsAtTheOnEndLabelledA3ToA9)
{
    EXPECT_EQ(Switch->BoundsRect(), (TRect{0, 0, 102, 61}));
    const QImage image = Upright();
    EXPECT_TRUE(KnobsAt(image, SevenAcross102, "^^^^^^^"));
    EXPECT_TRUE(image.copy(0, BandTop, 102, 61 - BandTop) == ExpectedBand(SevenAcross102, {3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BaseAddressTest, ThePanelsSwitchAt200HasOnlyA9Off)
{
    MakePanelSwitch();
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    const QImage image = Upright();
    ASSERT_EQ(image.size(), QSize(129, 61));
    EXPECT_TRUE(KnobsAt(image, EightAcross129, "^^^^^^^v"));
    EXPECT_TRUE(IsRectangle(image, {107, 26, 121, 35}, clBlack, clWhite)) << "the knob of A9";
}

TEST_F(BaseAddressTest, TheBodyIsBlackAroundTheSlotsAndTheOnMark)
{
    MakePanelSwitch();
    const QImage image = Upright();
    const TRect mark{0, 0, TextWidth(QStringLiteral("ON")), 13};
    std::vector<TRect> spared{mark};
    for (int k = 0; k < 8; ++k)
        spared.push_back({EightAcross129.Left(k), SlotTop, EightAcross129.Left(k) + 14, SlotBottom});
    EXPECT_TRUE(Filled(image, {0, 0, 129, BandTop}, clBlack, spared));
    const QImage on = Lettered({mark.Right, mark.Bottom}, 0, clBlack, {{{0, 0}, QStringLiteral("ON")}});
    EXPECT_TRUE(image.copy(0, 0, mark.Right, mark.Bottom) == on);
}

TEST_F(BaseAddressTest, TheBandNamesA2ToA9FromTheLeft)
{
    MakePanelSwitch();
    const QImage image = Upright();
    EXPECT_TRUE(image.copy(0, BandTop, 129, 61 - BandTop) == ExpectedBand(EightAcross129, {2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BaseAddressTest, HalfTurnedA9LiesOnTheLeftWithItsKnobUpAndTheMarkBottomRight)
{
    MakePanelSwitch();
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    const QImage screen = OnScreen(*Switch);
    EXPECT_TRUE(IsRectangle(screen, {8, 26, 22, 35}, clBlack, clWhite)) << "A9, off";
    EXPECT_TRUE(IsRectangle(screen, {23, 39, 37, 48}, clBlack, clWhite)) << "A8, on";
    EXPECT_EQ(PixelAt(screen, 0, 0), clGreen) << "the band along the top";
    EXPECT_EQ(PixelAt(screen, 128, 60 - BandTop), clGreen);
    const int markWidth = TextWidth(QStringLiteral("ON"));
    EXPECT_FALSE(Filled(screen, {129 - markWidth, 48, 129, 61}, clBlack)) << "the mark in the bottom-right corner";
}

TEST_F(BaseAddressTest, KnobsTakeTheSwitchColour)
{
    MakePanelSwitch();
    Switch->SetSwitchColor(clRed);
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    const QImage image = Upright();
    EXPECT_TRUE(IsRectangle(image, {107, 26, 121, 35}, clBlack, clRed)) << "the knob of A9";
    EXPECT_TRUE(IsRectangle(image, {2, SlotTop, 16, SlotTop + KnobHeight}, clBlack, clRed)) << "the knob of A2";
}

// Turned a quarter after it has been shown, the switch stands up at its next
// paint: A2 at the bottom, the band down the right side.
TEST_F(BaseAddressTest, TurnedALeftAfterItsFirstPaintItStandsUpright)
{
    MakePanelSwitch();
    Switch->SetOrientation(otUp);
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    Panel.SetHeight(200);
    Upright();
    Switch->SetOrientation(otLeft);
    Upright(); // exchanges the size, drawing for the old one
    const QImage screen = OnScreen(*Switch);
    EXPECT_EQ(Switch->BoundsRect(), (TRect{16, 32, 16 + 61, 32 + 129}));
    // The upright (x, y) lies at (y, 128 - x) once turned anticlockwise.
    EXPECT_TRUE(IsRectangle(screen, {SlotTop, 128 - 15, SlotTop + KnobHeight, 128 - 1}, clBlack, clWhite))
        << "A2, on, at the bottom";
    EXPECT_TRUE(IsRectangle(screen, {SlotBottom - KnobHeight, 128 - 120, SlotBottom, 128 - 106}, clBlack, clWhite))
        << "A9, off, at the top";
    EXPECT_EQ(PixelAt(screen, 60, 64), clGreen) << "the band down the right";
}

TEST_F(BaseAddressTest, OnIsOneSendsEveryKnobToTheOtherEnd)
{
    MakePanelSwitch();
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    Switch->SetOnIsOne(true);
    EXPECT_TRUE(KnobsAt(Upright(), EightAcross129, "vvvvvvv^"));
}

TEST_F(BaseAddressTest, LeftToRightPutsA9FirstAndEachKnobFollowsItsLabel)
{
    MakePanelSwitch();
    Switch->SetBaseAddressStr(QStringLiteral("204"));
    Switch->SetLeftToRight(true);
    const QImage image = Upright();
    EXPECT_TRUE(KnobsAt(image, EightAcross129, "v^^^^^^v"));
    EXPECT_TRUE(image.copy(0, BandTop, 129, 61 - BandTop) == ExpectedBand(EightAcross129, {9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST_F(BaseAddressTest, TenSwitchesRunFromA0ToA9)
{
    MakePanelSwitch();
    Switch->SetNumSwitches(10);
    Switch->SetBaseAddressStr(QStringLiteral("2A5"));
    const QImage image = Upright();
    EXPECT_EQ(Switch->AddressValue(), 0x2A5);
    EXPECT_TRUE(KnobsAt(image, TenAcross129, "v^v^^v^v^v"));
    EXPECT_TRUE(image.copy(0, BandTop, 129, 61 - BandTop)
                == ExpectedBand(TenAcross129, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// An address written to a switch that holds Before.
struct AddressWrite {
    std::string Name;
    quint8 NumSwitches;
    QString Before, Written;
    std::int32_t Value;
    QString ReadBack;
    int Repaints;
};

class AddressWriteTest : public BaseAddressTest, public ::testing::WithParamInterface<AddressWrite> {};

TEST_P(AddressWriteTest, IsCleanedMaskedAndReadBackInItsOwnForm)
{
    const AddressWrite& w = GetParam();
    Switch->SetNumSwitches(w.NumSwitches);
    if (!w.Before.isEmpty())
        Switch->SetBaseAddressStr(w.Before);
    Switch->Invalidations = 0;
    Switch->SetBaseAddressStr(w.Written);
    EXPECT_EQ(Switch->AddressValue(), w.Value);
    EXPECT_EQ(Switch->BaseAddressStr(), w.ReadBack);
    EXPECT_EQ(Switch->Invalidations, w.Repaints);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AddressWriteTest,
    ::testing::Values(AddressWrite{"Plain", 8, "", "200", 0x200, "200", 1},
                      AddressWrite{"LowerCaseAndMaskedToA2", 8, "", "2a5", 0x2A4, "2A4", 1},
                      AddressWrite{"CPrefixDropped", 8, "", "0x300", 0x300, "300", 1},
                      AddressWrite{"DollarDropped", 8, "", "$300", 0x300, "300", 1},
                      AddressWrite{"AboveA9Masked", 8, "", "1200", 0x200, "200", 1},
                      AddressWrite{"OnlyAboveA9GivesZero", 8, "300", "1000", 0, "0", 1},
                      AddressWrite{"SameValueKeepsTheTextAndPaintsNothing", 8, "200", "0200", 0x200, "200", 0},
                      AddressWrite{"NoDigitsChangeNothing", 8, "200", "xyz", 0x200, "200", 0},
                      AddressWrite{"EmptyChangesNothing", 8, "200", "", 0x200, "200", 0},
                      AddressWrite{"LeadingZerosAreNotSignificant", 8, "", "0012345678", 0x278, "278", 1},
                      AddressWrite{"EightDigitsFromTheTopHalf", 8, "", "FFFFFFFF", 0x3FC, "3FC", 1},
                      AddressWrite{"SevenSwitchesMaskToA3", 7, "", "2a5", 0x2A0, "2A0", 1},
                      AddressWrite{"TenSwitchesKeepA0", 10, "", "3ff", 0x3FF, "3FF", 1}),
    RowName());

TEST_F(BaseAddressTest, NineSignificantDigitsRaiseTheConversionErrorAndChangeNothing)
{
    Switch->SetNumSwitches(8);
    Switch->SetBaseAddressStr(QStringLiteral("200"));
    Switch->Invalidations = 0;
    try {
        Switch->SetBaseAddressStr(QStringLiteral("1234-56789"));
        FAIL() << "nine digits were taken";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'$123456789' is not a valid integer value"));
    }
    EXPECT_EQ(Switch->AddressValue(), 0x200);
    EXPECT_EQ(Switch->BaseAddressStr(), QStringLiteral("200"));
    EXPECT_EQ(Switch->Invalidations, 0);
}

TEST_F(BaseAddressTest, FewerSwitchesLaterKeepTheStoredAddress)
{
    Switch->SetNumSwitches(8);
    Switch->SetBaseAddressStr(QStringLiteral("3FC"));
    Switch->SetNumSwitches(7);
    EXPECT_EQ(Switch->AddressValue(), 0x3FC);
    EXPECT_EQ(Switch->BaseAddressStr(), QStringLiteral("3FC"));
}

} // namespace
