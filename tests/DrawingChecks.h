#pragma once
// What the drawing tests share: pixel expectations that name the first pixel
// at fault, a control that counts its repaint requests, and the look of a
// graphic control on its parent's surface.

#include "Canvas.h"
#include "WinControl.h"

#include <QImage>
#include <vector>
#include <gtest/gtest.h>

inline TColor PixelAt(const QImage& Image, int X, int Y) { return FromQColor(QColor(Image.pixel(X, Y))); }

// Every pixel of Area has Color, except those inside any of Skip.
inline ::testing::AssertionResult Filled(const QImage& Image, const TRect& Area, TColor Color,
                                         const std::vector<TRect>& Skip = {})
{
    const TColor expected = FromQColor(ToQColor(Color));
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x) {
            bool skipped = false;
            for (const TRect& r : Skip)
                skipped = skipped || r.Contains(x, y);
            if (!skipped && PixelAt(Image, x, y) != expected)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << PixelAt(Image, x, y) << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

// The one-pixel border of Area has Color, except where it crosses any of Skip.
inline ::testing::AssertionResult Outlined(const QImage& Image, const TRect& Area, TColor Color,
                                           const std::vector<TRect>& Skip = {})
{
    for (const TRect& edge : {TRect{Area.Left, Area.Top, Area.Right, Area.Top + 1},
                              TRect{Area.Left, Area.Bottom - 1, Area.Right, Area.Bottom},
                              TRect{Area.Left, Area.Top, Area.Left + 1, Area.Bottom},
                              TRect{Area.Right - 1, Area.Top, Area.Right, Area.Bottom}})
        if (auto result = Filled(Image, edge, Color, Skip); !result)
            return result;
    return ::testing::AssertionSuccess();
}

// Every pixel of Color lies inside one of Places.
inline ::testing::AssertionResult OnlyInside(const QImage& Image, TColor Color, const std::vector<TRect>& Places)
{
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            bool placed = false;
            for (const TRect& r : Places)
                placed = placed || r.Contains(x, y);
            if (!placed && PixelAt(Image, x, y) == Color)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is out of place";
        }
    return ::testing::AssertionSuccess();
}

inline TRect Inside(const TRect& R) { return {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}; }

// A rectangle drawn with an outline in one colour and an inside in another.
inline ::testing::AssertionResult IsRectangle(const QImage& Image, const TRect& Area, TColor Outline, TColor Fill,
                                              const std::vector<TRect>& Skip = {})
{
    if (auto result = Outlined(Image, Area, Outline); !result)
        return result;
    return Filled(Image, Inside(Area), Fill, Skip);
}

// Counts the repaints a control asks for.
template <class Control>
class Counting : public Control {
public:
    using Control::Control;
    void Invalidate() override
    {
        ++Invalidations;
        Control::Invalidate();
    }
    int Invalidations = 0;
};

// What Control shows on its parent's surface, painted as the screen would.
inline QImage OnScreen(TControl& Control)
{
    return Control.Parent()->PaintToImage().copy(Control.Left(), Control.Top(), Control.Width(), Control.Height());
}
