#pragma once
// Where the setting drawings lie in their popups and what they show on the
// screen: the address switch's knobs and the caps of the IRQ row's jumpers.

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

inline const QRgb White = qRgb(255, 255, 255), Gray = qRgb(128, 128, 128), Maroon = qRgb(128, 0, 0);

// Places in a popup's client area, where its panel moves in at 0, 0.
inline const QPoint BaseEditMiddle(84, 18), SwitchCorner(16, 32);
inline const QRect IRQBoxArea(20, 21, 205, 21);
// The jumper under "5", the fourth of the row, and its middle.
inline const QPoint IRQ5Corner(174, 60), IRQ5Middle(IRQ5Corner + QPoint(9, 17));

// The corner of the row's jumper for entry Level of the IRQ list (1 for
// IRQ2 to 11 for IRQ15).
inline QPoint IRQJumperCorner(int Level) { return {Level <= 6 ? 17 * Level + 106 : 206 - 17 * Level, 60}; }

inline ::testing::AssertionResult Filled(const QImage& Shot, const QRect& Area, QRgb Color)
{
    if (!Shot.rect().contains(Area))
        return ::testing::AssertionFailure() << "the screenshot does not hold the area";
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Shot.pixel(x, y) != Color)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << (Shot.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// The switch is drawn upside down: A9 on the left, A2 on the right, each
// slot's ON end at the bottom. The inside of a knob at either end of the
// slot of address line Bit, which shows the slot's grey when the knob is at
// the other end.
inline QRect KnobInside(QPoint Switch, int Bit, bool AtOnEnd)
{
    return QRect(Switch + QPoint(144 - 15 * Bit, AtOnEnd ? 40 : 27), QSize(12, 7));
}

// A switch is ON where the address has a 0 bit.
inline ::testing::AssertionResult SwitchShows(const QImage& Shot, QPoint Switch, int Address)
{
    for (int bit = 2; bit <= 9; ++bit) {
        const bool on = !(Address & (1 << bit));
        if (!Filled(Shot, KnobInside(Switch, bit, on), White) || !Filled(Shot, KnobInside(Switch, bit, !on), Gray))
            return ::testing::AssertionFailure() << "the knob of A" << bit << " is not at its " << (on ? "ON" : "OFF")
                                                 << " end";
    }
    return ::testing::AssertionSuccess();
}

// Between the pins of a jumper of the row, turned a quarter clockwise: the
// header's grey base while it is open, the maroon cap once it is closed.
inline QRect BetweenThePins(QPoint Jumper) { return QRect(Jumper + QPoint(3, 15), QSize(12, 4)); }
