#include "Canvas.h"

#include "Graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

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

void TCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    if (Right <= Left || Bottom <= Top)
        return;
    QPainter& p = Painter();
    p.setPen(HasPen() ? QPen(PenColor(), 0) : QPen(Qt::NoPen));
    p.setBrush(HasBrush() ? QBrush(BrushColor()) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1), EllipseWidth / 2.0, EllipseHeight / 2.0);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom)
{
    if (Right <= Left || Bottom <= Top)
        return;
    QPainter& p = Painter();
    p.setPen(HasPen() ? QPen(PenColor(), 0) : QPen(Qt::NoPen));
    p.setBrush(HasBrush() ? QBrush(BrushColor()) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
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
