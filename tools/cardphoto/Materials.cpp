/*
 * Draws pads, solder joints, wires and blotchy tone with a caller's painter. The three metal parts
 * place their bright side by kTowardLight, so they agree on where the lamp is. They leave their
 * own pen and brush set on the painter, whereas mottle restores its state.
 */
#include "Materials.h"

#include "Rng.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace material {

void pad(QPainter &p, QPointF centre, qreal radius, bool square)
{
    QRadialGradient tin(centre + kTowardLight * radius * 0.5, radius * 1.6);
    tin.setColorAt(0.0, QColor(212, 212, 206));
    tin.setColorAt(1.0, QColor(128, 130, 126));
    p.setPen(QPen(QColor(20, 50, 28, 160), radius * 0.18));
    p.setBrush(tin);
    if (square)
        p.drawRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
    else
        p.drawEllipse(centre, radius, radius);
}

void solderJoint(QPainter &p, QPointF centre, qreal radius)
{
    const QPointF glint = centre + kTowardLight * radius * 0.45;
    // kTowardLight has length 1, so the focal point lies 0.45 radii from the centre, well inside
    // the dome.
    QRadialGradient dome(centre, radius, glint);
    dome.setColorAt(0.0, QColor(252, 252, 250));
    dome.setColorAt(0.22, QColor(214, 216, 218));
    dome.setColorAt(0.65, QColor(140, 142, 146));
    dome.setColorAt(1.0, QColor(72, 76, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(dome);
    p.drawEllipse(centre, radius, radius);
}

void wire(QPainter &p, QPointF a, QPointF b, qreal width)
{
    const QLineF line(a, b);
    // The normal below divides by the length.
    if (line.length() <= 0.0)
        return;
    QPointF normal(-line.dy() / line.length(), line.dx() / line.length());
    // Of the two perpendiculars, keep the one facing the lamp. A wire from (0,0) to (10,0) gives
    // (0,1), whose dot product is -0.8, so it flips to (0,-1) and the highlight runs along the
    // upper side.
    if (normal.x() * kTowardLight.x() + normal.y() * kTowardLight.y() < 0)
        normal = -normal;
    p.setPen(QPen(QColor(118, 120, 124), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(line);
    p.setPen(QPen(QColor(236, 236, 238), width * 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(line.translated(normal * width * 0.2));
}

void mottle(QPainter &p, const QRectF &area, QSize cells, qreal strength, Rng &rng)
{
    QImage noise(cells, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x) {
            const double v = rng.normal();
            // The sign picks white or black and the size sets the opacity: v = -1.5 at strength
            // 0.1 gives black at alpha 38.
            const int alpha = int(std::min(255.0, std::abs(v) * 255.0 * strength));
            const int grey = v > 0 ? 255 : 0;
            noise.setPixel(x, y, qRgba(grey * alpha / 255, grey * alpha / 255, grey * alpha / 255, alpha));
        }
    }
    p.save();
    // Smooth scaling blends the few cells into soft blotches instead of visible squares.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area, noise);
    p.restore();
}

} // namespace material
