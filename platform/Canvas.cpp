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

// Draws the rows of a shape from Top down. A pixel lies on the one-pixel
// outline when a neighbour to any side is outside the shape; the rest is the
// inside. Without a pen the whole shape takes the brush, as a rectangle does.
void DrawShape(QPainter& Painter, int Top, const std::vector<TSpan>& Spans, std::optional<QColor> Pen,
               std::optional<QColor> Brush)
{
    auto run = [&Painter](int y, int first, int last, const std::optional<QColor>& colour) {
        if (colour && first <= last)
            Painter.fillRect(QRect(first, y, last - first + 1, 1), *colour);
    };
    for (size_t row = 0; row < Spans.size(); ++row) {
        const TSpan span = Spans[row];
        const int y = Top + int(row);
        if (!Pen) {
            run(y, span.First, span.Last, Brush);
            continue;
        }
        const TSpan above = row > 0 ? Spans[row - 1] : TSpan{};
        const TSpan below = row + 1 < Spans.size() ? Spans[row + 1] : TSpan{};
        TSpan inside;
        if (!above.Empty() && !below.Empty())
            inside = {std::max({span.First + 1, above.First, below.First}),
                      std::min({span.Last - 1, above.Last, below.Last})};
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
    const double radiusX = std::min(EllipseWidth, Right - Left) / 2.0;
    const double radiusY = std::min(EllipseHeight, Bottom - Top) / 2.0;
    DrawShape(Painter(), Top, RoundedSpans(Left, Top, Right, Bottom, std::max(radiusX, 0.0), std::max(radiusY, 0.0)),
              HasPen() ? std::optional(PenColor()) : std::nullopt,
              HasBrush() ? std::optional(BrushColor()) : std::nullopt);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom)
{
    RoundRect(Left, Top, Right, Bottom, Right - Left, Bottom - Top);
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    QPainter& p = Painter();
    const QFont font = Font.ToQFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    if (HasBrush())
        p.fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), metrics.height()), BrushColor());
    p.setPen(ToQColor(Font.Color()));
    p.drawText(X, Y + metrics.ascent(), Text);
}

int TCanvas::TextWidth(const QString& Text) { return QFontMetrics(Font.ToQFont()).horizontalAdvance(Text); }

int TCanvas::TextHeight(const QString&) { return QFontMetrics(Font.ToQFont()).height(); }

TColor TCanvas::Pixel(int X, int Y) const
{
    const int x = X + FOrigin.X, y = Y + FOrigin.Y;
    if (!FImage->rect().contains(x, y))
        return clNone;
    return FromQColor(QColor(FImage->pixel(x, y)));
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    const int x = X + FOrigin.X, y = Y + FOrigin.Y;
    const bool clipped = !FClip.isEmpty() && !FClip.contains(QPoint(x, y));
    if (!FImage->rect().contains(x, y) || clipped)
        return;
    EndPainting();
    FImage->setPixel(x, y, ToQColor(Color).rgb());
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect)
{
    const QRect from(SourceRect.Left + Source.FOrigin.X, SourceRect.Top + Source.FOrigin.Y, SourceRect.Width(),
                     SourceRect.Height());
    const QImage part = Source.FImage->copy(from);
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
    if (Graphic && !Graphic->Empty())
        Graphic->Draw(Painter(), QRect(R.Left, R.Top, R.Width(), R.Height()));
}
