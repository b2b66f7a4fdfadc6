#pragma once
// Value types and enumerations shared by every component.

#include <QChar>
#include <QObject>
#include <QString>
#include <cstdint>

// Senders of events are plain objects; components are QObjects.
using TObject = QObject;

namespace Types {
Q_NAMESPACE

// 0x00BBGGRR, low byte red; a top byte of 0x80 names a system colour.
enum TColor : quint32 {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clWindow = 0x80000005,
    clWindowFrame = 0x80000006,
    clWindowText = 0x80000008,
    clBtnFace = 0x8000000F,
    clBtnShadow = 0x80000010,
    clBtnText = 0x80000012,
    clBtnHighlight = 0x80000014,
    clNone = 0x1FFFFFFF,
};
Q_ENUM_NS(TColor)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

// Controls use only the first two values; forms use them all.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TFormBorderStyle)
using TBorderStyle = TFormBorderStyle;

enum TFormStyle { fsNormal, fsStayOnTop };
Q_ENUM_NS(TFormStyle)

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poMainFormCenter };
Q_ENUM_NS(TPosition)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
Q_ENUM_NS(TCloseAction)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TFontCharset { DEFAULT_CHARSET = 1, ANSI_CHARSET = 0 };
Q_ENUM_NS(TFontCharset)

enum TPenStyle { psSolid, psDash, psDot, psClear };
Q_ENUM_NS(TPenStyle)

enum TBrushStyle { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)

enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TShiftStateKind { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
Q_DECLARE_FLAGS(TShiftState, TShiftStateKind)
Q_FLAG_NS(TShiftState)

} // namespace Types

Q_DECLARE_OPERATORS_FOR_FLAGS(Types::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(Types::TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(Types::TShiftState)

using namespace Types;

inline constexpr TColor ColorFromRGB(int red, int green, int blue)
{
    return TColor(quint32(red) | quint32(green) << 8 | quint32(blue) << 16);
}
inline constexpr int RedOf(TColor c) { return int(c & 0xFF); }
inline constexpr int GreenOf(TColor c) { return int(c >> 8 & 0xFF); }
inline constexpr int BlueOf(TColor c) { return int(c >> 16 & 0xFF); }
inline constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000) == 0x80000000; }

// Canvas rectangles exclude their right column and bottom row.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    constexpr bool operator==(const TRect&) const = default;
};

struct TPoint {
    int X = 0, Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// Stores Value and tells whether it changed: setters refresh only then.
template <class T>
bool StoreIfChanged(T& Field, const T& Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}
