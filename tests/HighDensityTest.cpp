// Drawing for dense screens: the switch, the jumpers and the circles are
// rendered in device pixels with the geometry they have at one pixel per
// pixel, through the same paint path as the screen, and the photograph is
// scaled smoothly only where whole device pixels cannot show it; letters
// grow with the density.

#include "BoardHighlight.h"
#include "DrawingChecks.h"
#include "RowNames.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace {

// How many 2 by 2 blocks of Image hold more than one colour.
int MixedBlocks(const QImage& Image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < Image.height(); y += 2)
        for (int x = 0; x + 1 < Image.width(); x += 2) {
            const QRgb corner = Image.pixel(x, y);
            mixed += Image.pixel(x + 1, y) != corner || Image.pixel(x, y + 1) != corner ||
                     Image.pixel(x + 1, y + 1) != corner;
        }
    return mixed;
}

// Every block of Doubled over Area (in layout pixels) is the pixel of Single there.
::testing::AssertionResult DoubledWithin(const QImage& Single, const QImage& Doubled, const TRect& Area)
{
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x)
            for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                if (Doubled.pixel(2 * x + d.x(), 2 * y + d.y()) != Single.pixel(x, y))
                    return ::testing::AssertionFailure() << "layout pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

std::set<QRgb> ColoursOf(const QImage& Image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            colours.insert(Image.pixel(x, y) | 0xFF000000);
    return colours;
}

struct Drawing {
    std::string Name;
    std::function<TOrientedControl*(TWinControl*)> Make;
    // Every colour the picture has, or none when text gives it blended edges.
    std::vector<TColor> Palette;
};

void PrintTo(const Drawing& D, std::ostream* os) { *os << D.Name; }

const Drawing Drawings[] = {
    {"TwoPinOpen", [](TWinControl* p) { return new TTwoJumper(p); },
     {clBtnFace, clBlack, clGray, clYellow}},
    {"TwoPinClosedStanding",
     [](TWinControl* p) {
         auto* jumper = new TTwoJumper(p);
         jumper->SetBounds(0, 0, 18, 34);
         jumper->SetOrientation(otLeft);
         jumper->SetClosed(true);
         return jumper;
     },
     {clBlack, clMaroon, clYellow}},
    {"ThreePinRight",
     [](TWinControl* p) {
         auto* jumper = new TThreeJumper(p);
         jumper->SetJumperState(jsRight);
         return jumper;
     },
     {clBtnFace, clBlack, clGray, clYellow, clMaroon}},
    {"AddressSwitchUpsideDown",
     [](TWinControl* p) {
         auto* address = new TBaseAddress(p);
         address->SetBounds(0, 0, 129, 61);
         address->SetBaseAddressStr(QStringLiteral("2A0"));
         address->SetOrientation(otDown);
         return address;
     },
     {}},
};

class DenseDrawingTest : public ::testing::TestWithParam<Drawing> {
protected:
    DenseDrawingTest()
    {
        Panel.SetBevelOuter(bvNone);
        Panel.SetBounds(0, 0, 140, 70);
        Control = GetParam().Make(&Panel);
        Control->SetLeft(3);
        Control->SetTop(5);
        Control->SetParent(&Panel);
    }
    // The control as the panel's surface shows it at Ratio.
    QImage Shown(double Ratio)
    {
        const QImage surface = Panel.PaintToImage(Ratio);
        const int r = int(Ratio);
        return surface.copy(Control->Left() * r, Control->Top() * r, Control->Width() * r, Control->Height() * r);
    }

    TCustomPanel Panel{nullptr};
    TOrientedControl* Control;
};

TEST_P(DenseDrawingTest, AtTwiceTheDensityTheDrawingHasTwiceThePixelsWithTheSameGeometry)
{
    const QImage single = Shown(1), doubled = Shown(2);
    const QSize size(Control->Width(), Control->Height());
    ASSERT_EQ(single.size(), size);
    ASSERT_EQ(doubled.size(), size * 2);
    EXPECT_EQ(Control->ViewBitmap().Image().size(), size * 2);
    EXPECT_EQ(Control->ViewBitmap().Width(), size.width()) << "the bitmap still counts layout pixels";

    // No edge is blurred: the picture has its own colours and no others.
    if (!GetParam().Palette.empty()) {
        std::set<QRgb> palette;
        for (TColor colour : GetParam().Palette)
            palette.insert(ToQColor(colour).rgb());
        EXPECT_EQ(ColoursOf(doubled), palette);
    }
    // Where the 1x picture is one colour three pixels around, the 2x one is
    // that colour too: everything stands where it stood. Only the edges of
    // round shapes and of letters are drawn anew, and finer.
    constexpr int Around = 3;
    int blocksOnEdges = 0;
    for (int y = Around; y + Around < size.height(); ++y)
        for (int x = Around; x + Around < size.width(); ++x) {
            bool uniform = true;
            for (int dy = -Around; dy <= Around; ++dy)
                for (int dx = -Around; dx <= Around; ++dx)
                    uniform = uniform && single.pixel(x + dx, y + dy) == single.pixel(x, y);
            if (uniform)
                EXPECT_TRUE(DoubledWithin(single, doubled, {x, y, x + 1, y + 1}));
            else
                ++blocksOnEdges;
        }
    EXPECT_GT(blocksOnEdges, 0);
    EXPECT_GT(MixedBlocks(doubled), 0) << "the round edges are not the 1x pixels blown up";
}

TEST_P(DenseDrawingTest, AtOneAndAHalfTheDrawingFillsItsDevicePixels)
{
    Panel.PaintToImage(1.5);
    const QSize size(Control->Width(), Control->Height());
    const QSize device(int(std::lround(size.width() * 1.5)), int(std::lround(size.height() * 1.5)));
    EXPECT_EQ(Control->WorkBitmap().Image().size(), Control->Orientation() >= otLeft ? device.transposed() : device);
    EXPECT_EQ(Control->ViewBitmap().Image().size(), device);
}

INSTANTIATE_TEST_SUITE_P(Drawings, DenseDrawingTest, ::testing::ValuesIn(Drawings), RowName());

TEST(DenseSwitchTest, TheKnobsEdgesLieOnTheDevicePixelsOfTheirLayoutEdges)
{
    // Upright, 129 by 61: the slots run from row 13 to 35, each knob is 9
    // high, and the first switch (A3, columns 4 to 18, ON for address 0) has
    // its knob at the top of its slot, rows 13 to 21.
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 140, 70);
    auto* address = new TBaseAddress(&panel);
    address->SetBounds(0, 0, 129, 61);
    address->SetParent(&panel);
    const QImage doubled = panel.PaintToImage(2);
    const int column = 2 * 11;
    EXPECT_EQ(PixelAt(doubled, column, 2 * 13 - 1), clBlack) << "the body above the slot";
    EXPECT_EQ(PixelAt(doubled, column, 2 * 13), clBlack) << "the outline, one layout pixel high";
    EXPECT_EQ(PixelAt(doubled, column, 2 * 13 + 1), clBlack);
    EXPECT_EQ(PixelAt(doubled, column, 2 * 14), clWhite) << "the knob starts on its layout row";
    EXPECT_EQ(PixelAt(doubled, column, 2 * 21 - 1), clWhite) << "and ends on its layout row";
    EXPECT_EQ(PixelAt(doubled, column, 2 * 21), clBlack);
    EXPECT_EQ(PixelAt(doubled, column, 2 * 21 + 1), clBlack);
    EXPECT_EQ(PixelAt(doubled, column, 2 * 22), clGray) << "the bare slot follows at once";
}

// A highlight on a plain panel, as the screen's paint path draws it.
TEST(DenseHighlightTest, TheLooksAreBlendedInDevicePixelsOverTheSurfaceBeneath)
{
    const TColor ground = ColorFromRGB(90, 60, 30);
    TCustomPanel panel(nullptr);
    panel.SetBevelOuter(bvNone);
    panel.SetColor(ground);
    panel.SetBounds(0, 0, 100, 80);
    auto* highlight = new TBoardHighlight(&panel);
    highlight->SetBounds(10, 6, 65, 65);
    highlight->SetParent(&panel);
    const QImage shown = panel.PaintToImage(2).copy(20, 12, 130, 130);

    TBitmap expected;
    expected.SetSize(65, 65, 2);
    expected.Canvas().Brush.Color = ground;
    expected.Canvas().FillRect({0, 0, 65, 65});
    TBoardHighlight::BlendRing(expected, 129, 129, highlight->IdleStrength(), highlight->RingColor(), false);
    EXPECT_EQ(highlight->IdleLook().Image().size(), QSize(130, 130));
    EXPECT_EQ(highlight->IdleLook().Image(), expected.Image());
    EXPECT_EQ(shown, expected.Image().copy()) << "the surface shows the look pixel for pixel";
}

TEST(DenseHighlightTest, ASurfaceOfAnotherDensityRendersTheLooksAgain)
{
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 80);
    auto* highlight = new TBoardHighlight(&panel);
    highlight->SetParent(&panel);
    panel.PaintToImage(1);
    const QImage single = highlight->FullLook().Image();
    panel.PaintToImage(2);
    EXPECT_EQ(highlight->FullLook().Image().size(), single.size() * 2);
    panel.PaintToImage(1);
    EXPECT_EQ(highlight->FullLook().Image(), single);
}

// A picture of alternating black and white columns, 4 by 2.
std::unique_ptr<TBitmap> Stripes()
{
    QImage stripes(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return std::make_unique<TBitmap>(stripes);
}

struct PhotoScale {
    std::string Name;
    double Ratio;
    bool Blended;
};

void PrintTo(const PhotoScale& S, std::ostream* os) { *os << S.Name; }

class DensePhotoTest : public ::testing::TestWithParam<PhotoScale> {};

TEST_P(DensePhotoTest, APhotographIsBlendedOnlyAtAFractionalScale)
{
    QImage surface(int(std::ceil(4 * GetParam().Ratio)), int(std::ceil(2 * GetParam().Ratio)), QImage::Format_RGB32);
    surface.setDevicePixelRatio(GetParam().Ratio);
    const std::unique_ptr<TBitmap> stripes = Stripes();
    {
        TCanvas canvas(&surface);
        canvas.Draw(0, 0, stripes.get());
    }
    std::set<QRgb> colours = ColoursOf(surface);
    colours.erase(qRgb(0, 0, 0));
    colours.erase(qRgb(255, 255, 255));
    EXPECT_EQ(!colours.empty(), GetParam().Blended);
}

INSTANTIATE_TEST_SUITE_P(Scales, DensePhotoTest,
                         ::testing::Values(PhotoScale{"One", 1, false}, PhotoScale{"OneAndAHalf", 1.5, true},
                                           PhotoScale{"Two", 2, false}),
                         RowName());

// Qt's own paint path: a widget rendered into an image of twice the density
// paints its surface at that density, the drawing in its device pixels.
TEST(DensePaintPathTest, AWidgetRenderedAtTwiceTheDensityPaintsItsDrawingsInDevicePixels)
{
    TCustomPanel panel(nullptr);
    panel.SetBevelOuter(bvNone);
    panel.SetBounds(0, 0, 60, 30);
    auto* jumper = new TTwoJumper(&panel);
    jumper->SetParent(&panel);
    const QImage direct = panel.PaintToImage(2);

    QImage rendered(120, 60, QImage::Format_RGB32);
    rendered.setDevicePixelRatio(2);
    panel.Peer()->render(&rendered);
    EXPECT_EQ(jumper->ViewBitmap().Image().size(), QSize(68, 36));
    rendered.setDevicePixelRatio(1);
    QImage expected = direct;
    expected.setDevicePixelRatio(1);
    EXPECT_EQ(rendered.copy(0, 0, 68, 36), expected.copy(0, 0, 68, 36));
}

// The rows of an image holding anything but its bottom-right pixel's colour.
int InkRows(const QImage& Image)
{
    const QRgb ground = Image.pixel(Image.width() - 1, Image.height() - 1);
    int rows = 0;
    for (int y = 0; y < Image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < Image.width(); ++x)
            ink = ink || Image.pixel(x, y) != ground;
        rows += ink;
    }
    return rows;
}

// The window face is a bitmap face, which cannot grow: at twice the density
// letters are drawn from an outline face, twice as tall, on a label (drawn on
// the canvas) as in a widget (drawn by Qt in the window font).
TEST(DenseTextTest, ALabelsLettersGrowWithTheDensity)
{
    TCustomPanel panel(nullptr);
    panel.SetBevelOuter(bvNone);
    panel.SetBounds(0, 0, 40, 20);
    auto* label = new TLabel(&panel);
    label->SetCaption(QStringLiteral("A8"));
    label->SetParent(&panel);
    const int single = InkRows(panel.PaintToImage(1));
    ASSERT_GT(single, 5);
    EXPECT_GE(InkRows(panel.PaintToImage(2)), single * 2 - 2);
}

TEST(DenseTextTest, AWidgetsLettersInTheWindowFontGrowWithTheDensity)
{
    const TFont windowFont;
    auto inkRows = [&windowFont](double Ratio) {
        QLabel text(QStringLiteral("Always Enabled"));
        text.setFont(windowFont.ToQFont(Ratio));
        text.resize(100, 20);
        QImage image(QSize(100, 20) * Ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::white);
        text.render(&image, {}, {}, QWidget::RenderFlags());
        return InkRows(image);
    };
    const int single = inkRows(1);
    ASSERT_GT(single, 5);
    EXPECT_GE(inkRows(2), single * 2 - 2);
}

} // namespace
