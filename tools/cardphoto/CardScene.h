#pragma once

#include <QImage>
#include <QSize>

inline constexpr QSize kPhotoSize{600, 532};

// The finished photograph of the card's component side, identical on every run.
QImage renderCardPhoto();
