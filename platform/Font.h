#pragma once
// A control's font. Classic faces map to installed faces of the same kind at
// the same pixel height, so text measures the same on every machine.

#include "Types.h"

#include <QFont>
#include <QObject>
#include <functional>

class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(Types::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Types::TFontStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(Types::TFontCharset Charset READ Charset WRITE SetCharset)
public:
    TFont();

    QString Name() const { return FName; }
    void SetName(const QString& Value);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Size() const;
    void SetSize(int Points);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);

    void Assign(const TFont& Source);
    bool SameAs(const TFont& Other) const;
    // The Qt font that draws this one at PixelRatio device pixels a layout pixel.
    QFont ToQFont(double PixelRatio = 1) const;
    // The Qt font a widget shows this one in: at the density of the densest
    // screen, where the widget may go.
    QFont ToWidgetFont() const;

    std::function<void()> OnChange;

private:
    void Changed();

    QString FName = QStringLiteral("MS Sans Serif");
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
};

// The installed face that stands in for a classic face name.
QString InstalledFace(const QString& ClassicFace);
// Logical pixels per inch of the screen the layout was measured for.
int PixelsPerInch();
