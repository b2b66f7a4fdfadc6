#include "Font.h"

#include "Screen.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace {

int MulDiv(int number, int numerator, int denominator)
{
    return int(std::lround(double(number) * numerator / denominator));
}

// Debian's fonts-wine keeps these outside fontconfig's path, in its own folder.
// Its "Tahoma Bold" has the regular face's strokes, so bold Tahoma is left to
// Qt, which thickens the regular face and so really looks bold.
const char* const ClassicFaceFolder = "/usr/share/wine/fonts/";
const char* const ClassicFaceFiles[] = {"ms_sans_serif.ttf", "tahoma.ttf"};

// Loads the metric-compatible classic faces once; tells whether they are there.
bool ClassicFacesLoaded()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char* file : ClassicFaceFiles)
            all = QFontDatabase::addApplicationFont(QLatin1String(ClassicFaceFolder) + QLatin1String(file)) >= 0 && all;
        return all;
    }();
    return loaded;
}

} // namespace

QString InstalledFace(const QString& ClassicFace)
{
    // With the classic faces a window's text is 13 pixels high and every
    // width matches the layout. Without them Liberation Sans comes closest
    // (a pixel lower); DejaVu Sans is as wide and open as Verdana.
    static const QHash<QString, QString> classic = {
        {QStringLiteral("ms sans serif"), QStringLiteral("MS Sans Serif")},
        {QStringLiteral("tahoma"), QStringLiteral("Tahoma")},
    };
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    const QString key = ClassicFace.toLower();
    if (classic.contains(key) && ClassicFacesLoaded())
        return classic.value(key);
    return standIns.value(key, ClassicFace);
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
