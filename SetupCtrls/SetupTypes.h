#pragma once
// Types and messages the set-up components share.

#include "Messages.h"

#include <QObject>

namespace SetupTypes {
Q_NAMESPACE

// The turn of a drawing: as drawn, a half turn, a quarter turn anticlockwise,
// a quarter turn clockwise.
enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
Q_ENUM_NS(TOrientationType)

// No cap, cap over the left and middle pins, cap over the middle and right pins.
enum TJumperState : quint8 { jsOpen, jsLeft, jsRight };
Q_ENUM_NS(TJumperState)

// Blue: information only; yellow: a setting to make on the card; red: calibration.
enum THighlightType : quint8 { htOptions, htSettings, htCalibration };
Q_ENUM_NS(THighlightType)

} // namespace SetupTypes

using namespace SetupTypes;

// Opens and pins the popup of a board image's first highlight.
inline constexpr unsigned WM_SHOWFIRSTPOPUP = WM_USER + 162;
