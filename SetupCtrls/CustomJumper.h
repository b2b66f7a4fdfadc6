#pragma once
// What the two-pin and three-pin jumper drawings share: their colours, the
// outline style, the background taken from a radio panel they sit on, and
// the pins.

#include "OrientedControl.h"

class TRadioPanel;

class TCustomJumper : public TOrientedControl {
    Q_OBJECT
    Q_PROPERTY(Types::TColor BaseColor READ BaseColor WRITE SetBaseColor)
    Q_PROPERTY(Types::TColor PinColor READ PinColor WRITE SetPinColor)
    Q_PROPERTY(Types::TColor JumperColor READ JumperColor WRITE SetJumperColor)
    Q_PROPERTY(Types::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
public:
    explicit TCustomJumper(TComponent* Owner);

    // The fill of the header base.
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor Value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor Value);
    // The fill of the cap.
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor Value);
    // bsSingle: outlines in black; bsNone: outlines in the fill's own colour.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

protected:
    // The parent when it is exactly a radio panel, recognised by class name:
    // a class derived from it does not count.
    TRadioPanel* ParentRadioPanel() const;
    // The whole picture in the radio panel's colour, else in the button face.
    // Every picture starts with it: it leaves the solid pen and brush the
    // other steps change only the colours of.
    void DrawBackground(TCanvas& Canvas, int Width, int Height) const;
    // The header's rounded base, outlined as BorderStyle says.
    void DrawBase(TCanvas& Canvas, int Width, int Height) const;
    // The outline colour BorderStyle gives a shape filled with Fill.
    TColor OutlineColor(TColor Fill) const;
    void DrawPin(TCanvas& Canvas, int X, int Y, int Radius) const;

private:
    TColor FBaseColor = clGray;
    TColor FJumperColor = clMaroon;
    TColor FPinColor = clYellow;
    TBorderStyle FBorderStyle = bsSingle;
};
