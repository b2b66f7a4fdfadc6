#include "Board.h"

#include "Materials.h"
#include "Rng.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

QPolygonF dogleg(QPointF from, QPointF to, qreal turnAt, Qt::Orientation firstLeg)
{
    // Work as if the first leg were vertical; swap axes for a horizontal one.
    const bool swap = firstLeg == Qt::Horizontal;
    auto flip = [swap](QPointF q) { return swap ? QPointF(q.y(), q.x()) : q; };
    const QPointF a = flip(from);
    const QPointF b = flip(to);
    const QPointF bend(a.x(), turnAt);
    const qreal dx = b.x() - bend.x();
    const qreal dy = b.y() - bend.y();
    const qreal diagonal = std::min(std::abs(dx), std::abs(dy));
    const QPointF slant(bend.x() + std::copysign(diagonal, dx), bend.y() + std::copysign(diagonal, dy));
    QPolygonF path;
    for (const QPointF &q : {a, bend, slant, b}) {
        if (path.isEmpty() || path.last() != q)
            path << q;
    }
    for (QPointF &q : path)
        q = flip(q);
    return path;
}

namespace board {

namespace {

const QColor kMask{30, 86, 50};
const QColor kCopper{56, 118, 60};
const QColor kBackdrop{52, 55, 60};

} // namespace

QPainterPath outline()
{
    // The right-hand end disappears under the bracket's foot.
    QPolygonF edge;
    edge << QPointF(9, 7) << QPointF(580, 7) << QPointF(580, 486) << QPointF(452, 486)
         << QPointF(446, kEdgeY) << QPointF(kTabRight, kEdgeY)
         << QPointF(kTabRight, kTabBottom - 2) << QPointF(kTabRight - 2, kTabBottom)
         << QPointF(kKeyRight, kTabBottom) << QPointF(kKeyRight, kEdgeY + 5)
         << QPointF(kKeyLeft, kEdgeY + 5) << QPointF(kKeyLeft, kTabBottom)
         << QPointF(kTabLeft + 2, kTabBottom) << QPointF(kTabLeft, kTabBottom - 2)
         << QPointF(kTabLeft, kEdgeY) << QPointF(10, kEdgeY) << QPointF(6, kEdgeY - 4)
         << QPointF(6, 10);
    QPainterPath path;
    path.addPolygon(edge);
    path.closeSubpath();
    return path;
}

void paintBackdrop(QPainter &p, const QRectF &area, Rng &rng)
{
    p.fillRect(area, kBackdrop);
    material::mottle(p, area, {30, 27}, 0.03, rng);
    material::mottle(p, area, {600, 532}, 0.025, rng);
}

void paintLaminate(QPainter &p, Rng &rng)
{
    const QPainterPath shape = outline();
    p.save();
    p.setClipPath(shape);
    p.fillPath(shape, kMask);
    // Mask is screened on unevenly; thick patches read darker, thin ones lighter.
    material::mottle(p, shape.boundingRect(), {24, 22}, 0.025, rng);
    material::mottle(p, shape.boundingRect(), {140, 124}, 0.02, rng);
    // The glass weave of the laminate shows faintly through thin mask.
    p.setPen(QPen(QColor(255, 255, 255, 7), 0.5));
    for (qreal x = 0; x < 600; x += 1.6)
        p.drawLine(QPointF(x, 0), QPointF(x, 540));
    for (qreal y = 0; y < 540; y += 1.6)
        p.drawLine(QPointF(0, y), QPointF(600, y));
    p.restore();
}

void paintTraces(QPainter &p, const std::vector<Trace> &traces)
{
    // Mask flows off the top of each trace: the flank facing the lamp catches
    // light and the far flank sits in a thin line of shade.
    auto stroke = [&](const QColor &colour, qreal extra, QPointF offset) {
        for (const Trace &t : traces) {
            p.setPen(QPen(colour, t.width + extra, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(t.points.translated(offset));
        }
    };
    p.save();
    p.setBrush(Qt::NoBrush);
    stroke(QColor(6, 34, 16, 130), 0.35, QPointF(0.3, 0.4));
    stroke(QColor(128, 196, 118, 120), 0.0, QPointF(-0.22, -0.28));
    stroke(kCopper, -0.1, QPointF(0, 0));
    p.restore();
}

void paintVias(QPainter &p, const std::vector<QPointF> &vias)
{
    p.save();
    for (const QPointF &v : vias) {
        QRadialGradient ring(v + kTowardLight * 0.5, 1.8);
        ring.setColorAt(0.0, QColor(120, 176, 104));
        ring.setColorAt(1.0, QColor(46, 104, 54));
        p.setPen(QPen(QColor(8, 36, 18, 120), 0.3));
        p.setBrush(ring);
        p.drawEllipse(v, 1.35, 1.35);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 34, 20));
        p.drawEllipse(v, 0.5, 0.5);
    }
    p.restore();
}

void paintMountingHole(QPainter &p, QPointF centre)
{
    p.save();
    material::pad(p, centre, 4.6);
    // Looking down the plated barrel: the far side is lit, the near side dark,
    // and the mat beneath shows through.
    QRadialGradient barrel(centre - kTowardLight * 0.6, 2.6);
    barrel.setColorAt(0.0, kBackdrop.darker(140));
    barrel.setColorAt(0.7, kBackdrop.darker(170));
    barrel.setColorAt(1.0, QColor(150, 150, 146));
    p.setPen(Qt::NoPen);
    p.setBrush(barrel);
    p.drawEllipse(centre, 2.5, 2.5);
    p.restore();
}

void paintDust(QPainter &p, const QRectF &area, Rng &rng)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 140; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        p.setBrush(QColor(226, 224, 214, int(rng.uniform(40, 130))));
        const qreal r = rng.uniform(0.15, 0.55);
        p.drawEllipse(at, r, r * rng.uniform(0.6, 1.0));
    }
    for (int i = 0; i < 6; ++i) {
        const QPointF at(rng.uniform(area.left(), area.right()), rng.uniform(area.top(), area.bottom()));
        QPainterPath fibre(at);
        fibre.cubicTo(at + QPointF(rng.uniform(-4, 4), rng.uniform(-4, 4)),
                      at + QPointF(rng.uniform(-6, 6), rng.uniform(-6, 6)),
                      at + QPointF(rng.uniform(-8, 8), rng.uniform(-8, 8)));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 218, 206, 70), 0.3));
        p.drawPath(fibre);
        p.setPen(Qt::NoPen);
    }
    p.restore();
}

void paintEdge(QPainter &p)
{
    // Routed FR-4 shows as a pale band where the glass is cut and the mask stops.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(176, 186, 128, 200), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(outline());
    p.setPen(QPen(QColor(214, 220, 170, 110), 0.4));
    p.drawPath(outline().translated(-0.35, -0.35));
    p.restore();
}

} // namespace board
