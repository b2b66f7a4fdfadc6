#include "Font.h"

#include "Screen.h"

#include <QHash>
#include <cmath>

namespace {

int MulDiv(int number, int numerator, int denominator)
{
    return int(std::lround(double(number) * numerator / denominator));
}

} // namespace

QString InstalledFace(const QString& ClassicFace)
{
    // Liberation Sans shares its widths with the narrow classic UI faces;
    // DejaVu Sans is as wide and open as Verdana.
    static const QHash<QString, QString> faces = {
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return faces.value(ClassicFace.toLower(), ClassicFace);
}

int PixelsPerInch() { return Screen->PixelsPerInch(); }

TFont::TFont() = default;

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

void TFont::SetName(const QString& Value)
{
    if (StoreIfChanged(FName, Value))
        Changed();
}

void TFont::SetHeight(int Value)
{
    if (StoreIfChanged(FHeight, Value))
        Changed();
}

int TFont::Size() const { return -MulDiv(FHeight, 72, PixelsPerInch()); }

void TFont::SetSize(int Points) { SetHeight(-MulDiv(Points, PixelsPerInch(), 72)); }

void TFont::SetColor(TColor Value)
{
    if (StoreIfChanged(FColor, Value))
        Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (StoreIfChanged(FStyle, Value))
        Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (StoreIfChanged(FCharset, Value))
        Changed();
}

bool TFont::SameAs(const TFont& Other) const
{
    return FName == Other.FName && FHeight == Other.FHeight && FColor == Other.FColor && FStyle == Other.FStyle
        && FCharset == Other.FCharset;
}

void TFont::Assign(const TFont& Source)
{
    if (SameAs(Source))
        return;
    FName = Source.FName;
    FHeight = Source.FHeight;
    FColor = Source.FColor;
    FStyle = Source.FStyle;
    FCharset = Source.FCharset;
    Changed();
}

QFont TFont::ToQFont() const
{
    QFont font(InstalledFace(FName));
    // A positive height counts the internal leading, about a fifth of the cell.
    font.setPixelSize(std::max(1, FHeight < 0 ? -FHeight : FHeight * 4 / 5));
    font.setBold(FStyle & fsBold);
    font.setItalic(FStyle & fsItalic);
    font.setUnderline(FStyle & fsUnderline);
    font.setStrikeOut(FStyle & fsStrikeOut);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
