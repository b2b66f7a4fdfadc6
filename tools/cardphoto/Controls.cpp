/*
 * Draws the parts a user sets by hand, an eight-way switch block and a pin header with an optional
 * shorting cap, as seen from above. Small geometry methods turn a position index into picture
 * coordinates, and the shadow and paint steps both read them, so moving a pin or rocker moves
 * everything that belongs to it. Painting goes from the lowest layer to the highest, because later
 * shapes hide earlier ones. Switch states and cap position are fixed in the constructors and only
 * read while drawing.
 */
#include "Controls.h"

#include "Materials.h"
#include "Components.h"
#include "Photo.h"
#include "Silk.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QPainterPath rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Square post end seen from above: a pyramid tip lit from the upper left.
void postTip(QPainter &p, QPointF c, qreal half)
{
    // Changes the painter's pen and brush without restoring them, so a caller has to set its own
    // again before drawing on. The pale spot sits up and left of the middle, on the side facing
    // the lamp.
    const QRectF r(c.x() - half, c.y() - half, 2 * half, 2 * half);
    QLinearGradient metal(r.topLeft(), r.bottomRight());
    metal.setColorAt(0.0, QColor(250, 240, 200));
    metal.setColorAt(0.45, QColor(210, 182, 110));
    metal.setColorAt(1.0, QColor(110, 88, 44));
    p.setPen(QPen(QColor(40, 32, 16, 180), 0.2));
    p.setBrush(metal);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 236, 200));
    p.drawEllipse(c + QPointF(-half * 0.35, -half * 0.35), half * 0.35, half * 0.35);
}

} // namespace

// ---------------------------------------------------------------- DipSwitch

DipSwitch::DipSwitch(QRectF body, std::array<bool, 8> on, QString designator)
    : m_body(body), m_on(on), m_designator(std::move(designator))
{
}

// Index 0 to 7 maps symmetrically around the body's centre: 0 lies 35 to the left, 7 lies 35 to
// the right. Pads, legs, windows and digits all take their x from here, so the columns stay lined
// up.
qreal DipSwitch::rockerX(int i) const
{
    return m_body.center().x() + (i - 3.5) * 10.0;
}

void DipSwitch::paintFootprint(QPainter &p) const
{
    for (int i = 0; i < 8; ++i) {
        material::pad(p, QPointF(rockerX(i), m_body.top() - 1.5), 1.45, i == 0);
        material::pad(p, QPointF(rockerX(i), m_body.bottom() + 1.5), 1.45);
    }
    silk::print(p, m_designator, QPointF(m_body.right() + 4.5, m_body.center().y() + 2.2), 4.4);
}

void DipSwitch::castShadow(ShadowLayer &s) const
{
    s.cast(rounded(m_body, 1.2), 8.0);
}

void DipSwitch::paint(QPainter &p) const
{
    const QRectF b = m_body;
    p.save();
    for (int i = 0; i < 8; ++i) {
        for (const qreal y : {b.top() - 1.5, b.bottom() + 1.5}) {
            const QPointF at(rockerX(i), y);
            material::solderJoint(p, at, 1.25);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(188, 190, 194));
            // The leg fills the gap between hole and body. Above the body the smaller y is the
            // hole itself, 1.5 over the edge; below it the smaller y is the body's bottom edge.
            // Either way the rectangle is 1.5 high and touches the body.
            p.drawRect(QRectF(at.x() - 0.7, std::min(y, y < b.top() ? b.top() : b.bottom()), 1.4, 1.5));
        }
    }

    QLinearGradient sides(b.topLeft(), b.bottomRight());
    sides.setColorAt(0.0, QColor(84, 86, 96));
    sides.setColorAt(0.5, QColor(36, 38, 46));
    sides.setColorAt(1.0, QColor(14, 14, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(sides);
    p.drawPath(rounded(b, 1.2));
    const QRectF top = b.adjusted(0.9, 0.9, -0.9, -0.9);
    QLinearGradient face(top.topLeft(), top.bottomRight());
    face.setColorAt(0.0, QColor(46, 48, 58));
    face.setColorAt(1.0, QColor(30, 32, 40));
    p.setBrush(face);
    p.drawPath(rounded(top, 0.8));

    const QColor print(232, 232, 226, 235);
    const silk::Font bold{QStringLiteral("DejaVu Sans"), true, 0.9};
    silk::print(p, QStringLiteral("ON"), QPointF(top.left() + 2.0, top.top() + 4.9), 3.9, silk::Align::Left, 0,
                bold, print);
    QPainterPath arrow;
    // The tip is the arrow's topmost point, and the outline runs clockwise from it. It points to
    // the upper end of the windows, where a slider stands when it is on.
    const QPointF tip(top.left() + 14.0, top.top() + 1.2);
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(1.6, 2.2));
    arrow.lineTo(tip + QPointF(0.5, 2.2));
    arrow.lineTo(tip + QPointF(0.5, 3.6));
    arrow.lineTo(tip + QPointF(-0.5, 3.6));
    arrow.lineTo(tip + QPointF(-0.5, 2.2));
    arrow.lineTo(tip + QPointF(-1.6, 2.2));
    arrow.closeSubpath();
    p.setBrush(print);
    p.drawPath(arrow);

    // Offsets are fixed from the top edge, while the digits hang from the bottom edge. The wells
    // end 21.6 below the top and the digits need about 5.5 above the bottom, so a body lower than
    // about 27 would make them collide.
    const qreal windowTop = b.top() + 6.6;
    const qreal windowHeight = 15.0;
    for (int i = 0; i < 8; ++i) {
        const QRectF window(rockerX(i) - 3.1, windowTop, 6.2, windowHeight);
        QLinearGradient well(window.topLeft(), window.bottomLeft());
        well.setColorAt(0.0, QColor(4, 4, 6));
        well.setColorAt(1.0, QColor(20, 20, 24));
        p.setPen(QPen(QColor(90, 92, 104, 140), 0.35));
        p.setBrush(well);
        p.drawRect(window);

        // The slider stands proud of the well and throws a little shade into it.
        const qreal travel = windowHeight - 7.6;
        const QRectF slider(window.left() + 0.6, window.top() + 0.5 + (m_on[i] ? 0.0 : travel), 5.0, 6.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRect(slider.translated(0.7, 1.0));
        QLinearGradient plastic(slider.topLeft(), slider.bottomRight());
        plastic.setColorAt(0.0, QColor(252, 252, 248));
        plastic.setColorAt(0.6, QColor(226, 224, 216));
        plastic.setColorAt(1.0, QColor(170, 168, 160));
        p.setBrush(plastic);
        p.drawRect(slider);
        p.setPen(QPen(QColor(150, 148, 140), 0.3));
        for (int ridge = 1; ridge <= 3; ++ridge) {
            // Dividing by 4 puts the three ridges at a quarter, half and three quarters of the
            // slider's height, none of them on its edge.
            const qreal y = slider.top() + slider.height() * ridge / 4.0;
            p.drawLine(QPointF(slider.left() + 0.7, y), QPointF(slider.right() - 0.7, y));
        }
        silk::print(p, QString::number(i + 1), QPointF(rockerX(i), b.bottom() - 2.2), 3.3, silk::Align::Centre, 0,
                    bold, print);
    }
    p.restore();
}

// ---------------------------------------------------------------- PinHeader

PinHeader::PinHeader(QPointF pin1, int pins, Qt::Orientation run, int capAt)
    : m_pin1(pin1), m_pins(pins), m_run(run), m_capAt(capAt)
{
}

// Counts from 0, unlike DipChip::pin, which counts from 1.
QPointF PinHeader::pin(int i) const
{
    return m_pin1 + (m_run == Qt::Horizontal ? QPointF(i * kPitch, 0) : QPointF(0, i * kPitch));
}

QRectF PinHeader::housing() const
{
    const qreal inset = 0.2;
    const QPointF last = pin(m_pins - 1);
    return QRectF(QPointF(m_pin1.x() - kPitch / 2 + inset, m_pin1.y() - kPitch / 2 + inset),
                  QPointF(last.x() + kPitch / 2 - inset, last.y() + kPitch / 2 - inset));
}

// Spans the pin at m_capAt and the one after it, so that index may be at most the pin count minus
// 2. The result is 11 by 6, slightly wider than the housing. A negative m_capAt means no cap, and
// callers test for that before asking for this rectangle.
QRectF PinHeader::cap() const
{
    const QPointF a = pin(m_capAt);
    const QPointF b = pin(m_capAt + 1);
    const qreal grow = 0.5;
    return QRectF(QPointF(a.x() - kPitch / 2 - grow, a.y() - kPitch / 2 - grow),
                  QPointF(b.x() + kPitch / 2 + grow, b.y() + kPitch / 2 + grow));
}

void PinHeader::castShadow(ShadowLayer &s) const
{
    s.cast(rounded(housing(), 0.4), 2.5);
    // The posts cast separately from the low housing because they stand much higher, 9.0 against
    // 2.5.
    for (int i = 0; i < m_pins; ++i) {
        QPainterPath post;
        post.addRect(QRectF(pin(i) - QPointF(0.6, 0.6), QSizeF(1.2, 1.2)));
        s.cast(post, 9.0);
    }
    if (m_capAt >= 0)
        s.cast(rounded(cap(), 0.9), 8.5);
}

void PinHeader::paint(QPainter &p) const
{
    const QRectF h = housing();
    p.save();
    QLinearGradient body(h.topLeft(), h.bottomRight());
    body.setColorAt(0.0, QColor(64, 64, 68));
    body.setColorAt(0.4, QColor(32, 32, 35));
    body.setColorAt(1.0, QColor(16, 16, 18));
    p.setPen(QPen(QColor(8, 8, 10), 0.25));
    p.setBrush(body);
    p.drawPath(rounded(h, 0.4));
    // Each position is moulded as its own block; the seams show between them.
    p.setPen(QPen(QColor(6, 6, 8, 200), 0.35));
    // Starting at 1 gives one seam between each pair of neighbours and none at the ends. Each line
    // crosses the run at the midpoint between two pins.
    for (int i = 1; i < m_pins; ++i) {
        const QPointF seam = (pin(i - 1) + pin(i)) / 2;
        if (m_run == Qt::Horizontal)
            p.drawLine(QPointF(seam.x(), h.top() + 0.3), QPointF(seam.x(), h.bottom() - 0.3));
        else
            p.drawLine(QPointF(h.left() + 0.3, seam.y()), QPointF(h.right() - 0.3, seam.y()));
    }
    // Posts under the cap are skipped here; their ends are drawn last, as seen through the cap's
    // openings.
    for (int i = 0; i < m_pins; ++i) {
        if (m_capAt >= 0 && (i == m_capAt || i == m_capAt + 1))
            continue;
        postTip(p, pin(i), 0.75);
    }

    if (m_capAt >= 0) {
        const QRectF c = cap();
        QLinearGradient shell(c.topLeft(), c.bottomRight());
        shell.setColorAt(0.0, QColor(70, 70, 76));
        shell.setColorAt(0.35, QColor(26, 26, 29));
        shell.setColorAt(1.0, QColor(8, 8, 9));
        p.setPen(QPen(QColor(4, 4, 4), 0.25));
        p.setBrush(shell);
        p.drawPath(rounded(c, 1.0));
        const QRectF top = c.adjusted(0.8, 0.8, -0.8, -0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 24, 27));
        p.drawPath(rounded(top, 0.6));
        p.setPen(QPen(QColor(190, 190, 200, 110), 0.4));
        p.drawLine(QPointF(top.left() + 0.6, top.top() + 0.2), QPointF(top.right() - 0.6, top.top() + 0.2));
        // Open-topped caps show the ends of the pins they short.
        p.setPen(Qt::NoPen);
        // These squares must follow the cap's top face, which would otherwise paint over them.
        // Each is a dark opening 1.8 wide with a dull 0.7 pin end in the middle, dimmer than the
        // bare posts because it lies down inside the cap.
        for (const int i : {m_capAt, m_capAt + 1}) {
            p.setBrush(QColor(4, 4, 5));
            p.drawRect(QRectF(pin(i) - QPointF(0.9, 0.9), QSizeF(1.8, 1.8)));
            p.setBrush(QColor(150, 130, 80, 160));
            p.drawRect(QRectF(pin(i) - QPointF(0.35, 0.35), QSizeF(0.7, 0.7)));
        }
    }
    p.restore();
}
