/*
 * Draws the board's parts as seen from above with vector shapes and gradients, every one placed by
 * absolute picture coordinates. Each class splits its drawing over the passes of the Component
 * interface: flat pads, outlines and names, then a silhouette handed to the shadow layer, then the
 * body itself. The silhouettes and bodies are built from the same geometry helpers, so shade and
 * part stay aligned when a dimension changes. Drawing leaves the objects unchanged, and randomness
 * comes from seeds tied to position or passed in, which keeps runs repeatable. Each paint() wraps
 * its work in save and restore, so pens, clips and transforms do not leak to the next part.
 */
#include "Components.h"

#include "Materials.h"
#include "Photo.h"
#include "Rng.h"
#include "Silk.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// Besides being the text height, half of this is added to y wherever a name stands beside a part.
// The y given to silk::print is a baseline, so that shift centres the letters on the part.
constexpr qreal kDesignatorHeight = 4.0;

// Seeds derived from where a component sits keep its wear and texture
// independent of the order the components are created in.
std::uint64_t seedAt(QPointF where, std::uint64_t salt)
{
    // Positions are taken in sixteenths of a pixel, x in the upper 32 bits and y in the lower: x =
    // 100 contributes 1600 shifted up by 32. Parts closer than a sixteenth can share a seed.
    // Coordinates must not be negative, because converting a negative floating-point value to an
    // unsigned type is undefined. The salt lets one part draw several unrelated random streams.
    return (std::uint64_t(where.x() * 16) << 32) ^ std::uint64_t(where.y() * 16) ^ (salt * 0x9E3779B97F4A7C15ull);
}

QPainterPath roundedRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Length runs along the axis and thickness across it, whichever way the shape is turned. The
// corner radius is half the thickness, which makes the ends full semicircles, so length should be
// no less than thickness. A horizontal 8.2 by 3.6 shape gets a radius of 1.8.
QPainterPath stadium(QPointF centre, qreal length, qreal thickness, Qt::Orientation axis)
{
    const QRectF r = axis == Qt::Horizontal
                         ? QRectF(centre.x() - length / 2, centre.y() - thickness / 2, length, thickness)
                         : QRectF(centre.x() - thickness / 2, centre.y() - length / 2, thickness, length);
    return roundedRect(r, thickness / 2);
}

// Light across a cylinder or rounded edge lying along `axis`: the flank that
// faces the lamp is bright with a narrow specular line, the far flank dark.
QLinearGradient acrossRoundedEdge(const QRectF &r, Qt::Orientation axis, int highlight, int shade)
{
    // The gradient runs at right angles to the axis, so a horizontal part is shaded from top to
    // bottom. It holds only translucent white and black and must be painted over a base colour
    // already in place. Highlight and shade are alpha values from 0 to 255; a highlight of 150
    // gives 37 at the edge, 150 at the peak and 30 just past it.
    QLinearGradient g = axis == Qt::Horizontal ? QLinearGradient(r.center().x(), r.top(), r.center().x(), r.bottom())
                                               : QLinearGradient(r.left(), r.center().y(), r.right(), r.center().y());
    g.setColorAt(0.0, QColor(255, 255, 255, highlight / 4));
    g.setColorAt(0.27, QColor(255, 255, 255, highlight));
    g.setColorAt(0.42, QColor(255, 255, 255, highlight / 5));
    g.setColorAt(0.65, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, shade));
    return g;
}

void printDesignator(QPainter &p, const QString &text, QPointF at, silk::Align align = silk::Align::Left)
{
    silk::print(p, text, at, kDesignatorHeight, align);
}

// Indexed by the colour-code digit, 0 for black up to 9 for white. There is no range check, so
// callers must filter out other values first, as Resistor::paint does with its tolerance band.
QColor bandColour(int digit)
{
    static const QColor colours[] = {
        {22, 20, 18},   {112, 62, 34}, {190, 40, 30},  {222, 110, 30}, {232, 196, 40},
        {40, 128, 60},  {40, 70, 170}, {120, 60, 150}, {128, 126, 124}, {236, 234, 228},
    };
    return colours[digit];
}

} // namespace

// ---------------------------------------------------------------- DipChip

DipChip::DipChip(QPointF centre, int pins, Rows rows, QStringList marking, QString designator)
    : m_centre(centre), m_pins(pins), m_rows(rows), m_marking(std::move(marking)), m_designator(std::move(designator))
{
}

// Pins count from 1. With 16 narrow pins, half is 8 and firstX is 17.5 left of centre: pin 1 sits
// there on the lower row, pin 8 is 17.5 right of centre, pin 9 lies straight above pin 8, and pin
// 16 is back above pin 1. The rows are 7.5 either side of the centre, and y grows downwards, so
// adding moves to the lower row.
QPointF DipChip::pin(int n) const
{
    const int half = m_pins / 2;
    const qreal span = m_rows == Rows::Wide ? 6 * kPitch : 3 * kPitch;
    const qreal firstX = m_centre.x() - (half - 1) * kPitch / 2;
    if (n <= half)
        return {firstX + (n - 1) * kPitch, m_centre.y() + span / 2};
    return {firstX + (m_pins - n) * kPitch, m_centre.y() - span / 2};
}

// The division is done in integers before scaling, so pins should be even; 16 pins give 8 * 5 +
// 2.4 = 42.4. Both heights are less than the row spacing, 26 against 30 and 12.4 against 15, which
// leaves the holes outside the body and the legs visible.
QRectF DipChip::body() const
{
    const qreal length = m_pins / 2 * kPitch + 2.4;
    const qreal height = m_rows == Rows::Wide ? 26.0 : 12.4;
    return {m_centre.x() - length / 2, m_centre.y() - height / 2, length, height};
}

void DipChip::paintFootprint(QPainter &p) const
{
    for (int n = 1; n <= m_pins; ++n)
        material::pad(p, pin(n), 1.65, n == 1);
    const QRectF b = body();
    // The outline is longer than the body but shorter across, which keeps its long sides away from
    // the pad rows. Subtracting the circle cuts a half-round bite from the left end, on the same
    // side as the notch in the package.
    const QRectF mark = b.adjusted(-1.8, 1.2, 1.8, -1.2);
    QPainterPath outline;
    outline.addRect(mark);
    QPainterPath notch;
    notch.addEllipse(QPointF(mark.left(), mark.center().y()), 2.0, 2.0);
    silk::outline(p, outline.subtracted(notch));
    printDesignator(p, m_designator, QPointF(b.left() - 3.4, m_centre.y() + kDesignatorHeight / 2),
                    silk::Align::Right);
}

void DipChip::castShadow(ShadowLayer &s) const
{
    s.cast(roundedRect(body(), 0.9), m_rows == Rows::Wide ? 8.0 : 7.0);
}

void DipChip::paint(QPainter &p) const
{
    const QRectF b = body();
    p.save();

    for (int n = 1; n <= m_pins; ++n) {
        const QPointF at = pin(n);
        // A sign pointing from the pin row to the body lets one set of formulas serve both rows.
        // For a lower pin on a narrow chip, edge is 6.2 below centre and the hole 7.5 below: the
        // shoulder covers 6.2 to 7.4 and the leg the remaining 0.1. The std::min calls pick the
        // upper end of each piece, since QRectF needs its top. Holes must lie more than 1.2 beyond
        // the body or the leg height turns negative.
        const qreal toward = at.y() > m_centre.y() ? -1.0 : 1.0;
        const qreal edge = m_centre.y() - toward * b.height() / 2;
        material::solderJoint(p, at, 1.4);
        QLinearGradient metal(at.x() - 1, 0, at.x() + 1, 0);
        metal.setColorAt(0.0, QColor(236, 236, 238));
        metal.setColorAt(0.5, QColor(180, 182, 186));
        metal.setColorAt(1.0, QColor(104, 106, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(metal);
        const QRectF shoulder(at.x() - 0.95, std::min(edge, edge - toward * 1.2), 1.9, 1.2);
        const QRectF leg(at.x() - 0.5, std::min(edge - toward * 1.2, at.y()), 1.0, std::abs(at.y() - edge) - 1.2);
        p.drawRect(shoulder);
        p.drawRect(leg);
    }

    // Moulded body: drafted sides catch the light on the upper left and fall
    // away into shade on the lower right; the top is a matte, faintly textured face.
    QLinearGradient sides(b.topLeft(), b.bottomRight());
    sides.setColorAt(0.0, QColor(70, 70, 74));
    sides.setColorAt(0.5, QColor(34, 34, 37));
    sides.setColorAt(1.0, QColor(14, 14, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(sides);
    p.drawPath(roundedRect(b, 0.9));
    const QRectF top = b.adjusted(0.75, 0.75, -0.75, -0.75);
    QLinearGradient face(top.topLeft(), top.bottomRight());
    face.setColorAt(0.0, QColor(44, 44, 47));
    face.setColorAt(1.0, QColor(29, 29, 32));
    p.setBrush(face);
    p.drawPath(roundedRect(top, 0.6));
    // The inner save confines the clip to the texture; without the matching restore the notch,
    // which reaches the body's left edge, would be cut off by the smaller top face.
    p.save();
    p.setClipRect(top);
    Rng rng(seedAt(m_centre, 1));
    material::mottle(p, top, {int(top.width()), int(top.height())}, 0.05, rng);
    p.restore();

    const bool wide = m_rows == Rows::Wide;
    const qreal notchRadius = wide ? 2.4 : 1.7;
    const QPointF notchAt(b.left(), m_centre.y());
    // The dark centre is shifted right and down from the notch, so its upper rim comes out lighter
    // than its lower one and it reads as a recess. The clip then drops the half of the circle that
    // falls outside the body.
    QRadialGradient hollow(notchAt + QPointF(notchRadius * 0.5, notchRadius * 0.4), notchRadius * 1.1);
    hollow.setColorAt(0.0, QColor(8, 8, 9));
    hollow.setColorAt(0.8, QColor(16, 16, 18));
    hollow.setColorAt(1.0, QColor(70, 70, 74));
    p.save();
    p.setClipRect(b);
    p.setBrush(hollow);
    p.drawEllipse(notchAt, notchRadius, notchRadius);
    p.restore();

    // Ejector-pin dimples; the one by pin 1 doubles as its mark.
    const qreal dimple = wide ? 2.2 : 1.3;
    for (const QPointF &d : {QPointF(b.left() + dimple + 2.2, b.bottom() - dimple - 1.6),
                             QPointF(b.right() - dimple - 2.2, b.bottom() - dimple - 1.6)}) {
        // Narrow packages keep only the left dimple, the one near pin 1; wide ones get both.
        if (!wide && d.x() > m_centre.x())
            continue;
        QRadialGradient cup(d + QPointF(0.4, 0.5) * dimple, dimple * 1.2);
        cup.setColorAt(0.0, QColor(50, 50, 54));
        cup.setColorAt(0.7, QColor(22, 22, 24));
        cup.setColorAt(1.0, QColor(58, 58, 62));
        p.setBrush(cup);
        p.drawEllipse(d, dimple, dimple);
    }

    // Bevel glint along the edges facing the lamp.
    p.setPen(QPen(QColor(150, 150, 156, 120), 0.45));
    p.drawLine(QPointF(b.left() + 0.8, b.top() + 0.3), QPointF(b.right() - 0.8, b.top() + 0.3));
    p.setPen(QPen(QColor(150, 150, 156, 70), 0.45));
    p.drawLine(QPointF(b.left() + 0.3, b.top() + 0.8), QPointF(b.left() + 0.3, m_centre.y() - notchRadius));

    const qreal cap = wide ? 3.6 : 2.8;
    const qreal step = cap * 1.75;
    // Centres the block of lines on the chip. Two lines on a wide chip have cap 3.6 and step 6.3,
    // so the baselines fall at 1.35 above and 4.95 below the centre, and the letters span 4.95
    // each way. The text is also nudged right to stay clear of the notch. An empty marking prints
    // nothing.
    qreal baseline = m_centre.y() - (m_marking.size() - 1) * step / 2 + cap / 2;
    const silk::Font print{QStringLiteral("DejaVu Sans"), false, 0.78};
    for (const QString &line : m_marking) {
        silk::print(p, line, QPointF(m_centre.x() + notchRadius * 0.6, baseline), cap, silk::Align::Centre, 0,
                    print, QColor(206, 206, 200, 235));
        baseline += step;
    }
    p.restore();
}

// ---------------------------------------------------------------- Resistor

Resistor::Resistor(QPointF from, QPointF to, std::array<int, 3> digitsAndMultiplier, QString designator)
    : m_from(from), m_to(to), m_code(digitsAndMultiplier), m_designator(std::move(designator))
{
}

void Resistor::paintFootprint(QPainter &p) const
{
    material::pad(p, m_from, 1.6);
    material::pad(p, m_to, 1.6);
    const QPointF mid = (m_from + m_to) / 2;
    // Only the larger difference counts, so a slanted resistor is treated as whichever direction
    // it is nearer to, and an exact diagonal counts as vertical. Taking the smaller coordinate
    // puts the name at the left or upper end regardless of the order of the two holes.
    const bool horizontal = std::abs(m_to.x() - m_from.x()) > std::abs(m_to.y() - m_from.y());
    // Resistors stand in tight rows, so the name goes off the end, not the side.
    if (horizontal)
        printDesignator(p, m_designator, QPointF(std::min(m_from.x(), m_to.x()) - 2.6, mid.y() + kDesignatorHeight / 2),
                        silk::Align::Right);
    else
        printDesignator(p, m_designator, QPointF(mid.x(), std::min(m_from.y(), m_to.y()) - 2.6), silk::Align::Centre);
}

namespace {

// Carbon-film body with its bulging end caps, centred on the origin along x.
QPainterPath resistorBody()
{
    QPainterPath body;
    body.addRoundedRect(QRectF(-6.0, -2.0, 12.0, 4.0), 1.4, 1.4);
    body.addEllipse(QPointF(-4.3, 0), 1.8, 2.4);
    body.addEllipse(QPointF(4.3, 0), 1.8, 2.4);
    // The caps overlap the middle, and a painter path fills by the odd-even rule unless told
    // otherwise, which would leave holes where they cross. Merging gives one solid outline, also
    // fit for clipping and casting shade. It reaches 6.1 either side of the origin.
    return body.simplified();
}

// Maps the resistor's own frame to the board: the origin goes to the midpoint and positive x
// points towards `to`. Points are rotated first and then moved, although the calls read the other
// way round. For holes at (100, 50) and (100, 80), the local point (5.5, 0) lands on (100, 70.5).
QTransform alongLead(QPointF from, QPointF to)
{
    const QPointF mid = (from + to) / 2;
    QTransform t;
    t.translate(mid.x(), mid.y());
    t.rotateRadians(std::atan2(to.y() - from.y(), to.x() - from.x()));
    return t;
}

} // namespace

void Resistor::castShadow(ShadowLayer &s) const
{
    s.cast(alongLead(m_from, m_to).map(resistorBody()), 4.5);
}

void Resistor::paint(QPainter &p) const
{
    const QTransform toBoard = alongLead(m_from, m_to);
    p.save();
    material::solderJoint(p, m_from, 1.3);
    material::solderJoint(p, m_to, 1.3);
    // The leads are drawn in board coordinates, before the painter is switched to the local frame.
    // They end 5.5 from the middle, inside the body's 6.1, so the body painted next hides the
    // joins.
    material::wire(p, m_from, toBoard.map(QPointF(-5.5, 0)), 0.75);
    material::wire(p, m_to, toBoard.map(QPointF(5.5, 0)), 0.75);

    // Passing true combines this with the painter's current transform instead of replacing it, so
    // scaling or offsets set by the caller still apply.
    p.setTransform(toBoard, true);
    const QPainterPath body = resistorBody();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(212, 188, 146));
    p.drawPath(body);
    p.setClipPath(body);
    // A marker outside the 0 to 9 digit range, tested before the colour table is indexed, because
    // gold has no entry there. The code must hold digits from 0 to 9: {4, 7, 2} paints yellow,
    // violet, red and gold, which reads as 47 times 100, or 4.7 kilohms.
    const int tolerance = 11;
    const std::array<int, 4> bands{m_code[0], m_code[1], m_code[2], tolerance};
    const std::array<qreal, 4> at{-4.1, -1.9, 0.3, 4.0};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bands[i] == tolerance ? QColor(176, 140, 60) : bandColour(bands[i]));
        // Bands are taller than the body on purpose of the clip set above, which trims them to the
        // bulging outline.
        p.drawRect(QRectF(at[i] - 0.65, -3, 1.3, 6));
    }
    // The gradient runs across the body in its own frame; turn it so the lit
    // flank is the one facing the lamp whatever way the resistor lies.
    const QPointF localLight = toBoard.inverted().map(kTowardLight) - toBoard.inverted().map(QPointF(0, 0));
    const QRectF span(-6.5, -2.5, 13, 5.0);
    QLinearGradient shade = acrossRoundedEdge(span, Qt::Horizontal, 150, 150);
    // Local y points down, so a positive value means the lamp faces the bottom flank, as happens
    // when `from` lies to the right of `to` and the frame is turned by half a circle. Swapping the
    // gradient's ends moves the highlight there and keeps the stops as they are.
    if (localLight.y() > 0) {
        shade.setStart(QPointF(0, span.bottom()));
        shade.setFinalStop(QPointF(0, span.top()));
    }
    p.setBrush(shade);
    p.drawRect(span);
    p.restore();
}

// ---------------------------------------------------------------- CeramicCap

CeramicCap::CeramicCap(QPointF centre, Qt::Orientation axis, QColor dip, QString designator)
    : m_centre(centre), m_axis(axis), m_dip(dip), m_designator(std::move(designator))
{
}

void CeramicCap::paintFootprint(QPainter &p) const
{
    // The holes lie 2.5 either side of the centre along the disc, within its half length of 4.1,
    // so the body covers them and paint() draws no leads.
    const QPointF lead = m_axis == Qt::Horizontal ? QPointF(kPitch / 2, 0) : QPointF(0, kPitch / 2);
    material::pad(p, m_centre - lead, 1.4);
    material::pad(p, m_centre + lead, 1.4);
    if (m_axis == Qt::Horizontal)
        printDesignator(p, m_designator, m_centre + QPointF(0, -3.6), silk::Align::Centre);
    else
        printDesignator(p, m_designator, m_centre + QPointF(3.2, kDesignatorHeight / 2));
}

void CeramicCap::castShadow(ShadowLayer &s) const
{
    s.cast(stadium(m_centre, 8.2, 3.6, m_axis), 9.0);
}

void CeramicCap::paint(QPainter &p) const
{
    const QPainterPath disc = stadium(m_centre, 8.2, 3.6, m_axis);
    const QRectF r = disc.boundingRect();
    p.save();
    QRadialGradient glaze(m_centre + QPointF(-1.0, -0.6), 5.0);
    glaze.setColorAt(0.0, m_dip.lighter(125));
    glaze.setColorAt(1.0, m_dip.darker(150));
    p.setPen(QPen(m_dip.darker(220), 0.3));
    p.setBrush(glaze);
    p.drawPath(disc);
    // The second pass over the same shape lays the translucent edge shading on the glaze. Dropping
    // the pen first keeps the dark rim from being drawn twice.
    p.setPen(Qt::NoPen);
    p.setBrush(acrossRoundedEdge(r, m_axis, 150, 70));
    p.drawPath(disc);
    p.restore();
}

// ---------------------------------------------------------------- ElectrolyticCap

ElectrolyticCap::ElectrolyticCap(QPointF centre, qreal diameter, QColor sleeve, qreal stripeAngle,
                                 QString designator)
    : m_centre(centre), m_radius(diameter / 2), m_sleeve(sleeve), m_stripeAngle(stripeAngle),
      m_designator(std::move(designator))
{
}

void ElectrolyticCap::paintFootprint(QPainter &p) const
{
    p.save();
    p.setPen(QPen(silk::kInk, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m_centre, m_radius + 1.3, m_radius + 1.3);
    p.restore();
    // The plus goes directly opposite the stripe, which marks the negative lead. Angles are in
    // degrees, anticlockwise from the right, and the sine is negated because y grows downwards. A
    // stripe angle of 0 puts the stripe on the right and the plus 4 beyond the can's left edge.
    const qreal plusAngle = (m_stripeAngle + 180) * std::numbers::pi / 180;
    const QPointF plus = m_centre + QPointF(std::cos(plusAngle), -std::sin(plusAngle)) * (m_radius + 4.0);
    silk::print(p, QStringLiteral("+"), plus + QPointF(0, 2.0), 4.0, silk::Align::Centre);
    printDesignator(p, m_designator, m_centre + QPointF(m_radius + 2.5, m_radius + 1.0));
}

void ElectrolyticCap::castShadow(ShadowLayer &s) const
{
    QPainterPath can;
    can.addEllipse(m_centre, m_radius, m_radius);
    // Shadow height grows with the can's radius, so wider capacitors also count as taller.
    s.cast(can, m_radius * 2.6);
}

void ElectrolyticCap::paint(QPainter &p) const
{
    const qreal r = m_radius;
    p.save();
    QRadialGradient sleeve(m_centre + kTowardLight * r * 0.4, r * 1.5);
    sleeve.setColorAt(0.0, m_sleeve.lighter(150));
    sleeve.setColorAt(0.6, m_sleeve);
    sleeve.setColorAt(1.0, m_sleeve.darker(200));
    p.setPen(QPen(m_sleeve.darker(300), 0.4));
    p.setBrush(sleeve);
    p.drawEllipse(m_centre, r, r);

    // The polarity stripe is printed on the sleeve and wraps over the shoulder.
    QPainterPath stripe;
    // Starting at the centre makes the arc a pie slice 44 degrees wide, centred on the stripe
    // angle. The groove and top drawn afterwards cover everything within 0.78 of the radius, so
    // the stripe shows only on the outer ring; painting them earlier would leave a wedge across
    // the metal.
    stripe.moveTo(m_centre);
    stripe.arcTo(QRectF(m_centre.x() - r, m_centre.y() - r, 2 * r, 2 * r), m_stripeAngle - 22, 44);
    stripe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 196, 204, 190));
    p.drawPath(stripe);

    // Rolled seal groove, then the bare aluminium top with its vent.
    p.setBrush(QColor(40, 40, 44));
    p.drawEllipse(m_centre, r * 0.78, r * 0.78);
    QRadialGradient alu(m_centre + kTowardLight * r * 0.35, r * 1.1, m_centre + kTowardLight * r * 0.45);
    alu.setColorAt(0.0, QColor(232, 234, 236));
    alu.setColorAt(0.35, QColor(178, 180, 186));
    alu.setColorAt(1.0, QColor(104, 106, 112));
    p.setBrush(alu);
    p.drawEllipse(m_centre, r * 0.7, r * 0.7);
    const qreal v = r * 0.48;
    // Three arms at 90, 210 and 330 degrees form the vent, the first pointing up. They reach 0.48
    // of the radius, well inside the metal top at 0.7.
    for (int arm = 0; arm < 3; ++arm) {
        const qreal a = (90 + arm * 120) * std::numbers::pi / 180;
        const QPointF end = m_centre + QPointF(std::cos(a), -std::sin(a)) * v;
        p.setPen(QPen(QColor(70, 72, 78), r * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m_centre, end);
        p.setPen(QPen(QColor(250, 250, 252, 160), r * 0.04, Qt::SolidLine, Qt::RoundCap));
        // The thin light line is set slightly right of and below the dark one, like a lit far
        // wall, which makes the arm look pressed into the metal.
        p.drawLine(m_centre + QPointF(0.25, 0.3), end + QPointF(0.25, 0.3));
    }
    p.restore();
}

// ---------------------------------------------------------------- Crystal

Crystal::Crystal(QPointF centre, QString designator) : m_centre(centre), m_designator(std::move(designator)) {}

void Crystal::paintFootprint(QPainter &p) const
{
    material::pad(p, m_centre - QPointF(4.8, 0), 1.5);
    material::pad(p, m_centre + QPointF(4.8, 0), 1.5);
    silk::outline(p, stadium(m_centre, 24, 10.6, Qt::Horizontal));
    printDesignator(p, m_designator, m_centre + QPointF(-14.5, kDesignatorHeight / 2), silk::Align::Right);
}

void Crystal::castShadow(ShadowLayer &s) const
{
    s.cast(stadium(m_centre, 22.0, 9.0, Qt::Horizontal), 16.0);
}

void Crystal::paint(QPainter &p) const
{
    p.save();
    // Flange, can and printed text are stacked from the bottom up. The flange exceeds the can by
    // 0.7 at each end and 0.6 along each side, and that rim is all that remains visible of it.
    const QPainterPath flange = stadium(m_centre, 22.4, 9.4, Qt::Horizontal);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(118, 120, 124));
    p.drawPath(flange);
    const QPainterPath can = stadium(m_centre, 21.0, 8.2, Qt::Horizontal);
    const QRectF r = can.boundingRect();
    QLinearGradient across(QPointF(0, r.top()), QPointF(0, r.bottom()));
    across.setColorAt(0.0, QColor(120, 122, 128));
    across.setColorAt(0.22, QColor(250, 250, 252));
    across.setColorAt(0.38, QColor(214, 216, 222));
    across.setColorAt(0.7, QColor(150, 152, 158));
    across.setColorAt(1.0, QColor(84, 86, 92));
    p.setBrush(across);
    p.drawPath(can);
    // A faint overlay fades from light on the left to dark on the right, over the stronger shading
    // across the can. It must come second, since the first gradient is opaque.
    QLinearGradient along(QPointF(r.left(), 0), QPointF(r.right(), 0));
    along.setColorAt(0.0, QColor(255, 255, 255, 40));
    along.setColorAt(0.5, QColor(0, 0, 0, 0));
    along.setColorAt(1.0, QColor(0, 0, 0, 50));
    p.setBrush(along);
    p.drawPath(can);
    silk::print(p, QStringLiteral("14.318"), m_centre + QPointF(0, 1.6), 2.4, silk::Align::Centre, 0,
                silk::Font{QStringLiteral("DejaVu Sans"), true, 0.85}, QColor(40, 40, 46, 170));
    p.restore();
}

// ---------------------------------------------------------------- ResistorNetwork

ResistorNetwork::ResistorNetwork(QPointF pin1, int pins, QColor body, QString marking, QString designator)
    : m_pin1(pin1), m_pins(pins), m_body(body), m_marking(std::move(marking)), m_designator(std::move(designator))
{
}

// Runs from 2.6 left of the first pin to 2.6 right of the last. Nine pins give 8 * 5 + 5.2 = 45.2.
// The outline, shadow and painted body all derive from this rectangle.
QRectF ResistorNetwork::body() const
{
    return {m_pin1.x() - 2.6, m_pin1.y() - 2.5, (m_pins - 1) * kPitch + 5.2, 5.0};
}

void ResistorNetwork::paintFootprint(QPainter &p) const
{
    for (int i = 0; i < m_pins; ++i)
        material::pad(p, m_pin1 + QPointF(i * kPitch, 0), 1.5, i == 0);
    silk::outline(p, roundedRect(body().adjusted(-1.0, -1.2, 1.0, 1.2), 0.3));
    printDesignator(p, m_designator, QPointF(body().left() - 2.8, m_pin1.y() + kDesignatorHeight / 2),
                    silk::Align::Right);
}

void ResistorNetwork::castShadow(ShadowLayer &s) const
{
    s.cast(roundedRect(body(), 1.0), 10.0);
}

void ResistorNetwork::paint(QPainter &p) const
{
    const QRectF b = body();
    p.save();
    p.setPen(QPen(m_body.darker(250), 0.3));
    p.setBrush(m_body);
    p.drawPath(roundedRect(b, 1.4));
    p.setPen(Qt::NoPen);
    p.setBrush(acrossRoundedEdge(b, Qt::Horizontal, 90, 110));
    p.drawPath(roundedRect(b, 1.4));
    // Lightness runs from 0 to 255. Below 100 the dot and marking are printed in pale ink,
    // otherwise in near black, so they stay readable on either kind of body.
    const bool darkBody = m_body.lightness() < 100;
    const QColor ink = darkBody ? QColor(220, 220, 212, 220) : QColor(30, 30, 30, 200);
    p.setBrush(ink);
    p.drawEllipse(QPointF(b.left() + 1.9, b.center().y()), 0.7, 0.7);
    silk::print(p, m_marking, QPointF(b.center().x() + 1.0, b.center().y() + 1.1), 2.2, silk::Align::Centre, 0,
                silk::Font{QStringLiteral("DejaVu Sans"), false, 0.85}, ink);
    p.restore();
}

// ---------------------------------------------------------------- Sticker

Sticker::Sticker(QRectF area, QString serial, std::uint64_t barcodeSeed)
    : m_area(area), m_serial(std::move(serial)), m_barcodeSeed(barcodeSeed)
{
}

void Sticker::castShadow(ShadowLayer &s) const
{
    QPainterPath label;
    label.addRect(m_area);
    s.cast(label, 1.2);
}

void Sticker::paint(QPainter &p) const
{
    p.save();
    QLinearGradient paper(m_area.topLeft(), m_area.bottomRight());
    paper.setColorAt(0.0, QColor(242, 240, 232));
    paper.setColorAt(1.0, QColor(214, 212, 204));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(m_area);
    // The bars depend on this seed alone and do not encode the serial text printed below them.
    // Changing the number or order of draws in the loop changes the pattern for a given seed.
    Rng rng(m_barcodeSeed);
    const QRectF bars(m_area.left() + 2.0, m_area.top() + 1.6, m_area.width() - 4.0, m_area.height() * 0.5);
    p.setBrush(QColor(28, 28, 30));
    // Each pass draws one bar and then skips one gap, both in steps of 0.35: a draw of 0.5 gives
    // int(1.5) = 1 and so a width of 0.70. With draws from 0 up to but not including 1, widths
    // stay at 1.05 or less, so a last bar starting just before the limit overruns by at most 0.05,
    // well within the side margin of 2.
    for (qreal x = bars.left(); x < bars.right() - 1.0;) {
        const qreal w = 0.35 + 0.35 * int(rng.uniform() * 3);
        p.drawRect(QRectF(x, bars.top(), w, bars.height()));
        x += w + 0.35 + 0.35 * int(rng.uniform() * 3);
    }
    silk::print(p, m_serial, QPointF(m_area.center().x(), m_area.bottom() - 1.4), 2.4, silk::Align::Centre, 0,
                silk::Font{QStringLiteral("DejaVu Sans Mono"), false, 1.0}, QColor(30, 30, 32, 230));
    p.restore();
}
