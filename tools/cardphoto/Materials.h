#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;
class Rng;

// The lamp stands to the upper left of the camera: every highlight faces it
// and every shadow falls away from it.
inline constexpr QPointF kTowardLight{-0.6, -0.8};

namespace material {

inline const QColor kEpoxy{30, 30, 33};
inline const QColor kGold{214, 168, 78};

// Tinned copper ring left bare by the solder mask.
void pad(QPainter &p, QPointF centre, qreal radius, bool square = false);
// Domed solder fillet around a lead; the brightest small thing on a board.
void solderJoint(QPainter &p, QPointF centre, qreal radius);
// Tinned wire lead running from a to b.
void wire(QPainter &p, QPointF a, QPointF b, qreal width);
// Uneven low-frequency tone, e.g. mask thickness or a mat's fibres, laid over
// `area` at the given strength (0..1).
void mottle(QPainter &p, const QRectF &area, QSize cells, qreal strength, Rng &rng);

} // namespace material
