#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <vector>

class QPainter;
class Rng;

struct Trace
{
    QPolygonF points;
    qreal width = 0.9;
};

// Straight runs joined by a 45-degree bend, the way the autorouters of the
// day left copper: leave `from` along `firstLeg`, turn at coordinate turnAt
// (a y for a vertical first leg, an x for a horizontal one), reach `to`.
QPolygonF dogleg(QPointF from, QPointF to, qreal turnAt, Qt::Orientation firstLeg);

namespace board {

// Finger geometry shared by the board outline and the edge connector.
inline constexpr qreal kEdgeY = 492.0;       // lower edge of the board proper
inline constexpr qreal kTabBottom = 524.0;   // lower edge of the finger tab
inline constexpr qreal kTabLeft = 170.0;
inline constexpr qreal kTabRight = 438.0;
inline constexpr qreal kKeyLeft = 268.0;     // the key notch between the two finger rows
inline constexpr qreal kKeyRight = 275.0;

QPainterPath outline();

void paintBackdrop(QPainter &p, const QRectF &area, Rng &rng);
void paintLaminate(QPainter &p, Rng &rng);
void paintTraces(QPainter &p, const std::vector<Trace> &traces);
void paintVias(QPainter &p, const std::vector<QPointF> &vias);
void paintMountingHole(QPainter &p, QPointF centre);
void paintEdge(QPainter &p);
// A board that has been handled is never spotless.
void paintDust(QPainter &p, const QRectF &area, Rng &rng);

} // namespace board
