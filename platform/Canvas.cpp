#include "Canvas.h"

#include "Graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

QColor ToQColor(TColor Color)
{
    if (!IsSystemColor(Color))
        return QColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
    const QPalette palette = QApplication::palette();
    switch (Color & 0xFF) {
    case 5:
        return palette.color(QPalette::Base);
    case 6:
        return palette.color(QPalette::Shadow);
    case 8:
        return palette.color(QPalette::Text);
    case 0x0F:
        return palette.color(QPalette::Button);
    case 0x10:
        return palette.color(QPalette::Dark);
    case 0x12:
        return palette.color(QPalette::ButtonText);
    case 0x14:
        return palette.color(QPalette::Light);
    default:
        return palette.color(QPalette::Window);
    }
}

TColor FromQColor(QColor Color) { return ColorFromRGB(Color.red(), Color.green(), Color.blue()); }

TCanvas::TCanvas(QImage* Image, TPoint Origin, const QRegion& Clip)
    : FImage(Image)
    , FOrigin(Origin)
    , FClip(Clip)
{
}

TCanvas::~TCanvas() = default;

QPainter& TCanvas::Painter()
{
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>(FImage);
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        FPainter->setRenderHint(QPainter::TextAntialiasing, true);
        if (!FClip.isEmpty())
            FPainter->setClipRegion(FClip);
        FPainter->translate(FOrigin.X, FOrigin.Y);
    }
    return *FPainter;
}

void TCanvas::EndPainting() { FPainter.reset(); }

QColor TCanvas::PenColor() const { return ToQColor(Pen.Color); }
QColor TCanvas::BrushColor() const { return ToQColor(Brush.Color); }

void TCanvas::DrawFocusRect(const TRect& R)
{
    if (R.Width() < 2 || R.Height() < 2)
        return;
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Counted once round the edge, so the dots keep their step at the corners.
    int step = 0;
    auto dot = [&](int x, int y) {
        if (step++ % 2 == 0)
            p.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = R.Left; x < R.Right; ++x)
        dot(x, R.Top);
    for (int y = R.Top + 1; y < R.Bottom; ++y)
        dot(R.Right - 1, y);
    for (int x = R.Right - 2; x >= R.Left; --x)
        dot(x, R.Bottom - 1);
    for (int y = R.Bottom - 2; y > R.Top; --y)
        dot(R.Left, y);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    if (Right <= Left || Bottom <= Top)
        return;
    QPainter& p = Painter();
    const QRect whole(Left, Top, Right - Left, Bottom - Top);
    if (!HasPen()) {
        if (HasBrush())
            p.fillRect(whole, BrushColor());
        return;
    }
    if (HasBrush() && whole.width() > 2 && whole.height() > 2)
        p.fillRect(whole.adjusted(1, 1, -1, -1), BrushColor());
    // Four one-pixel bands make the outline exact at any size.
    const QColor pen = PenColor();
    p.fillRect(QRect(Left, Top, whole.width(), 1), pen);
    p.fillRect(QRect(Left, Bottom - 1, whole.width(), 1), pen);
    p.fillRect(QRect(Left, Top, 1, whole.height()), pen);
    p.fillRect(QRect(Right - 1, Top, 1, whole.height()), pen);
}

void TCanvas::FillRect(const TRect& R)
{
    if (R.Width() > 0 && R.Height() > 0)
        Painter().fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), BrushColor());
}

namespace {

// The columns one row of a shape covers, First to Last; none when Last < First.
struct TSpan {
    int First = 0, Last = -1;
    bool Empty() const { return Last < First; }
};

// The rows of a rectangle whose corners are quarter ellipses with these
// radii, from Top down: a pixel belongs when its centre lies inside, which
// keeps the shape as symmetric as its rectangle.
std::vector<TSpan> RoundedSpans(int Left, int Top, int Right, int Bottom, double RadiusX, double RadiusY)
{
    std::vector<TSpan> spans;
    for (int y = Top; y < Bottom; ++y) {
        const double centre = y + 0.5;
        // How far into a corner's height the row lies; 0 between the corners.
        const double depth = std::max({Top + RadiusY - centre, centre - (Bottom - RadiusY), 0.0});
        const double inset = depth > 0 ? RadiusX * (1 - std::sqrt(1 - depth * depth / (RadiusY * RadiusY))) : 0;
        spans.push_back({int(std::ceil(Left + inset - 0.5)), int(std::floor(Right - inset - 0.5))});
    }
    return spans;
}

// Draws the rows of a shape from Top down through Run (a row, its first and
// last column). A pixel lies on the outline when a pixel within PenWidth of
// it to any side is outside the shape; the rest is the inside. Without a pen
// the whole shape takes the brush, as a rectangle does.
template <class TRun>
void DrawShape(const TRun& Run, int Top, const std::vector<TSpan>& Spans, int PenWidth, std::optional<QColor> Pen,
               std::optional<QColor> Brush)
{
    auto run = [&Run](int y, int first, int last, const std::optional<QColor>& colour) {
        if (colour && first <= last)
            Run(y, first, last, *colour);
    };
    const int rows = int(Spans.size());
    for (int row = 0; row < rows; ++row) {
        const TSpan span = Spans[size_t(row)];
        const int y = Top + row;
        if (!Pen) {
            run(y, span.First, span.Last, Brush);
            continue;
        }
        TSpan inside{span.First + PenWidth, span.Last - PenWidth};
        for (int reach = 1; reach <= PenWidth; ++reach)
            for (int other : {row - reach, row + reach}) {
                const TSpan neighbour = other >= 0 && other < rows ? Spans[size_t(other)] : TSpan{};
                inside = {std::max(inside.First, neighbour.First), std::min(inside.Last, neighbour.Last)};
            }
        if (inside.Empty()) {
            run(y, span.First, span.Last, Pen);
            continue;
        }
        run(y, span.First, inside.First - 1, Pen);
        run(y, inside.Last + 1, span.Last, Pen);
        run(y, inside.First, inside.Last, Brush);
    }
}

} // namespace

void TCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    if (Right <= Left || Bottom <= Top)
        return;
    // The shape is laid out in the canvas's own device pixels, its pen one
    // layout pixel wide.
    const double ratio = PixelRatio();
    auto device = [ratio](int Value) { return int(std::lround(Value * ratio)); };
    const double radiusX = std::max(std::min(EllipseWidth, Right - Left) / 2.0 * ratio, 0.0);
    const double radiusY = std::max(std::min(EllipseHeight, Bottom - Top) / 2.0 * ratio, 0.0);
    QPainter& p = Painter();
    const QTransform toDevice = p.deviceTransform();
    const QTransform toLayout = toDevice.inverted();
    const QPoint origin(int(std::lround(toDevice.dx())), int(std::lround(toDevice.dy())));
    // A quarter pixel in from each edge, the rectangle covers exactly these
    // device pixels however the way back through the transform rounds.
    auto fillRun = [&](int y, int first, int last, const QColor& colour) {
        const QRectF pixels(origin.x() + first + 0.25, origin.y() + y + 0.25, last - first + 0.5, 0.5);
        p.fillRect(toLayout.mapRect(pixels), colour);
    };
    DrawShape(fillRun, device(Top), RoundedSpans(device(Left), device(Top), device(Right), device(Bottom), radiusX, radiusY),
              std::max(1, device(1)), HasPen() ? std::optional(PenColor()) : std::nullopt,
              HasBrush() ? std::optional(BrushColor()) : std::nullopt);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom)
{
    RoundRect(Left, Top, Right, Bottom, Right - Left, Bottom - Top);
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    QPainter& p = Painter();
    // Places are measured in the layout's face; a dense surface draws in
    // the face that grows with it.
    const QFont font = Font.ToQFont();
    p.setFont(PixelRatio() == 1 ? font : Font.ToQFont(PixelRatio()));
    const QFontMetrics metrics(font);
    if (HasBrush())
        p.fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), metrics.height()), BrushColor());
    p.setPen(ToQColor(Font.Color()));
    p.drawText(X, Y + metrics.ascent(), Text);
}

int TCanvas::TextWidth(const QString& Text) { return QFontMetrics(Font.ToQFont()).horizontalAdvance(Text); }

int TCanvas::TextHeight(const QString&) { return QFontMetrics(Font.ToQFont()).height(); }

QPoint TCanvas::DevicePoint(int X, int Y) const
{
    const double ratio = PixelRatio();
    return {int(std::lround((X + FOrigin.X) * ratio)), int(std::lround((Y + FOrigin.Y) * ratio))};
}

TColor TCanvas::Pixel(int X, int Y) const
{
    const QPoint device = DevicePoint(X, Y);
    if (!FImage->rect().contains(device))
        return clNone;
    return FromQColor(QColor(FImage->pixel(device)));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) { Painter().fillRect(QRect(X, Y, 1, 1), ToQColor(Color)); }

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect)
{
    const QRect from(Source.DevicePoint(SourceRect.Left, SourceRect.Top),
                     Source.DevicePoint(SourceRect.Right, SourceRect.Bottom) - QPoint(1, 1));
    QImage part = Source.FImage->copy(from);
    part.setDevicePixelRatio(Source.PixelRatio());
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), part);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic)
{
    if (Graphic && !Graphic->Empty())
        StretchDraw({X, Y, X + Graphic->Width(), Y + Graphic->Height()}, Graphic);
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    // A graphic of another density drawn at a fractional scale has no whole
    // device pixels to give each of its own: blending them loses less than
    // doubling some rows and not others. At whole scales it stays sharp.
    const double scale = PixelRatio() / Graphic->PixelRatio();
    QPainter& p = Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::round(scale));
    Graphic->Draw(p, QRect(R.Left, R.Top, R.Width(), R.Height()));
}
