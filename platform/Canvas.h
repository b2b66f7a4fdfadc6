#pragma once
// Drawing surface over a 32-bit image, with the classic pixel rules:
// rectangles exclude their right column and bottom row, no antialiasing.
// Coordinates are layout pixels; an image with a device pixel ratio holds
// that many device pixels per layout pixel, and shapes are rasterised at
// that density, so a denser screen shows them finer, not blown up.

#include "Font.h"
#include "Types.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>

class TGraphic;

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TCanvas {
public:
    // Draws on Image, shifted by Origin and limited to Clip (in image
    // coordinates; empty: no limit); a graphic control draws on its parent's
    // image this way.
    explicit TCanvas(QImage* Image, TPoint Origin = {}, const QRegion& Clip = {});
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void Rectangle(int Left, int Top, int Right, int Bottom);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void FillRect(const TRect& R);
    // Corners are quarter ellipses EllipseWidth by EllipseHeight; shapes are
    // symmetric, outlined in the pen colour around an inside in the brush
    // colour, and exclude the right column and bottom row as rectangles do.
    void RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);
    void Ellipse(int Left, int Top, int Right, int Bottom);
    // The keyboard focus cue: every other pixel round R's edge inverted, so
    // it shows on any background.
    void DrawFocusRect(const TRect& R);
    // The text has a solid background when the brush is solid, none when it
    // is clear.
    void TextOut(int X, int Y, const QString& Text);
    int TextWidth(const QString& Text);
    int TextHeight(const QString& Text);
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);
    // Copies (stretching when the sizes differ) Source's SourceRect into Dest.
    void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
    void Draw(int X, int Y, const TGraphic* Graphic);
    void StretchDraw(const TRect& R, const TGraphic* Graphic);

    // Ends the open painter so the image may be resized or read raw.
    void EndPainting();
    QImage* Image() const { return FImage; }
    TPoint Origin() const { return FOrigin; }
    // Device pixels per layout pixel.
    double PixelRatio() const { return FImage->devicePixelRatio(); }

private:
    QPainter& Painter();
    // The device pixel of the image where layout pixel (X, Y) of the canvas starts.
    QPoint DevicePoint(int X, int Y) const;
    QColor PenColor() const;
    QColor BrushColor() const;
    bool HasPen() const { return Pen.Style != psClear; }
    bool HasBrush() const { return Brush.Style != bsClear; }

    QImage* FImage;
    TPoint FOrigin;
    QRegion FClip;
    std::unique_ptr<QPainter> FPainter;
};

// The RGB a colour shows as, system colours resolved through the palette.
QColor ToQColor(TColor Color);
TColor FromQColor(QColor Color);
