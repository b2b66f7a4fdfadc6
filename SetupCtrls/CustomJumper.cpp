/*
 * Keeps a jumper's colours and outline style and paints its background, base and pins on the
 * caller's canvas. A setter requests a repaint only when its value really changes. The steps share
 * pen and brush state, so background comes first, then base, then pins.
 */
#include "CustomJumper.h"

#include "RadioPanel.h"

TCustomJumper::TCustomJumper(TComponent* Owner)
    : TOrientedControl(Owner)
{
}

void TCustomJumper::SetBaseColor(TColor Value)
{
    if (StoreIfChanged(FBaseColor, Value))
        Invalidate();
}

void TCustomJumper::SetPinColor(TColor Value)
{
    if (StoreIfChanged(FPinColor, Value))
        Invalidate();
}

void TCustomJumper::SetJumperColor(TColor Value)
{
    if (StoreIfChanged(FJumperColor, Value))
        Invalidate();
}

void TCustomJumper::SetBorderStyle(TBorderStyle Value)
{
    if (StoreIfChanged(FBorderStyle, Value))
        Invalidate();
}

TRadioPanel* TCustomJumper::ParentRadioPanel() const
{
    return IsClassName(Parent(), "TRadioPanel") ? qobject_cast<TRadioPanel*>(Parent()) : nullptr;
}

void TCustomJumper::DrawBackground(TCanvas& Canvas, int Width, int Height) const
{
    const TRadioPanel* panel = ParentRadioPanel();
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Color = panel ? panel->Color() : clBtnFace;
    Canvas.Brush.Style = bsSolid;
    // Matching the pen leaves no visible border around the fill.
    Canvas.Brush.Color = Canvas.Pen.Color;
    Canvas.Rectangle(0, 0, Width, Height);
}

void TCustomJumper::DrawBase(TCanvas& Canvas, int Width, int Height) const
{
    Canvas.Pen.Color = OutlineColor(FBaseColor);
    Canvas.Brush.Color = FBaseColor;
    // A Height of 20 spans 1 to 19 with corner values of 10.
    Canvas.RoundRect(1, 1, Width - 1, Height - 1, Height / 2, Height / 2);
}

TColor TCustomJumper::OutlineColor(TColor Fill) const { return FBorderStyle == bsSingle ? clBlack : Fill; }

void TCustomJumper::DrawPin(TCanvas& Canvas, int X, int Y, int Radius) const
{
    // The pen stays clear afterwards: a later outlined shape must set psSolid again.
    Canvas.Pen.Style = psClear;
    Canvas.Brush.Color = FPinColor;
    Canvas.Ellipse(X - Radius, Y - Radius, X + Radius, Y + Radius);
}
