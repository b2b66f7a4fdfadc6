#include "Font.h"

#include "Screen.h"

#include <QFontDatabase>
#include <QGuiApplication>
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

// Loads a metric-compatible classic face the first time it is asked for, not
// before: each costs its file read and parsed, which a face that no window
// shows yet need not; tells whether it is there.
bool ClassicFaceLoaded(const QString& File)
{
    static QHash<QString, bool> loaded;
    const auto known = loaded.constFind(File);
    if (known != loaded.cend())
        return *known;
    const bool there = QFontDatabase::addApplicationFont(QLatin1String(ClassicFaceFolder) + File) >= 0;
    loaded.insert(File, there);
    return there;
}

} // namespace

QString InstalledFace(const QString& ClassicFace)
{
    // With the classic faces a window's text is 13 pixels high and every
    // width matches the layout. Without them Liberation Sans comes closest
    // (a pixel lower); DejaVu Sans is as wide and open as Verdana.
    struct TClassicFace {
        QString Family, File;
    };
    static const QHash<QString, TClassicFace> classic = {
        {QStringLiteral("ms sans serif"), {QStringLiteral("MS Sans Serif"), QStringLiteral("ms_sans_serif.ttf")}},
        {QStringLiteral("tahoma"), {QStringLiteral("Tahoma"), QStringLiteral("tahoma.ttf")}},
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
    if (const auto face = classic.constFind(key); face != classic.cend() && ClassicFaceLoaded(face->File))
        return face->Family;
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

QFont TFont::ToQFont(double PixelRatio) const
{
    QFont font(InstalledFace(FName));
    // A positive height counts the internal leading, about a fifth of the cell.
    font.setPixelSize(std::max(1, FHeight < 0 ? -FHeight : FHeight * 4 / 5));
    font.setBold(FStyle & fsBold);
    font.setItalic(FStyle & fsItalic);
    font.setUnderline(FStyle & fsUnderline);
    font.setStrikeOut(FStyle & fsStrikeOut);
    font.setHintingPreference(QFont::PreferFullHinting);
    // A bitmap face cannot grow with a dense screen: Qt would set its 96-dpi
    // glyphs at the scaled places, small with gaps between them. An outline
    // face scales; Tahoma, the bitmap window face's outline successor, keeps
    // its widths nearest, so text still fits its place.
    if (PixelRatio != 1) {
        font.setFamilies({font.family(), InstalledFace(QStringLiteral("Tahoma"))});
        font.setStyleStrategy(QFont::ForceOutline);
    }
    return font;
}

QFont TFont::ToWidgetFont() const { return ToQFont(qGuiApp->devicePixelRatio()); }
