/*
 * Paints the metal along the board's edges: the gold contact fingers, the many-tailed connector
 * and the bracket with its foot and screw. Positions are fixed in board coordinates, and the
 * shadow and paint routines take them from the same constants and shape helpers, so moving a part
 * there moves its shadow too. Shadows go to a ShadowLayer in a separate step from the painting.
 * The fingers and the bracket draw from the caller's Rng, so adding, removing or reordering draws
 * changes whatever is painted from it afterwards.
 */
#include "Metal.h"

#include "Board.h"
#include "Materials.h"
#include "Components.h"
#include "Photo.h"
#include "Rng.h"
#include "Silk.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr qreal kFingerTop = board::kEdgeY + 5.5;
// Each finger spans from kFingerTop to here, so its length follows from the board's constants.
constexpr qreal kFingerBottom = board::kTabBottom - 1.6;
constexpr qreal kFingerWidth = 3.5;

// Brushed sheet: the grain runs along y, so brightness varies column by column.
void brushed(QPainter &p, const QRectF &area, QColor base, Rng &rng)
{
    // Fills the whole rectangle; bracket::paint sets a clip first to confine the grain to the
    // plate's shape.
    p.fillRect(area, base);
    for (qreal x = area.left(); x < area.right(); x += 0.5) {
        // One draw per half-unit strip, so the width of the area decides how far rng advances: the
        // plate's 23 units take 46 draws. A draw of 1.2 gives delta 12 and a white streak at alpha
        // 36. Draws reach about 3.46 either way, which would give alpha 102, hence the cap at 90.
        const int delta = int(rng.normal() * 10);
        const QColor streak = delta > 0 ? QColor(255, 255, 255, std::min(90, delta * 3))
                                        : QColor(0, 0, 0, std::min(90, -delta * 3));
        p.fillRect(QRectF(x, area.top(), 0.5, area.height()), streak);
    }
}

// Seen from the side a nut is just a rectangle; the gradient used by the caller supplies the
// facets.
QPainterPath hexNutSide(QPointF centre, qreal across, qreal height)
{
    QPainterPath nut;
    nut.addRect(QRectF(centre.x() - across / 2, centre.y() - height / 2, across, height));
    return nut;
}

} // namespace

// ---------------------------------------------------------------- edge connector

namespace edge {

// Finger 0 sits 5 units right of the key and the rest follow to the right.
QPointF longRowFinger(int i)
{
    return {board::kKeyRight + 5.0 + i * kPitch, kFingerTop};
}

// Counted back from the key so that the last finger, not the first, sits 5 units left of it;
// finger 0 is 17 pitches further left.
QPointF shortRowFinger(int i)
{
    return {board::kKeyLeft - 5.0 - (kShortRow - 1 - i) * kPitch, kFingerTop};
}

void paintFingers(QPainter &p, Rng &rng)
{
    p.save();
    // The mask is held back from the tab; bare laminate shows between fingers.
    QPainterPath tab = board::outline().intersected([] {
        // The band begins 1.8 above the fingers. Intersecting it with the board outline makes the
        // fill follow the board's real edge.
        QPainterPath band;
        band.addRect(QRectF(board::kTabLeft, kFingerTop - 1.8, board::kTabRight - board::kTabLeft, 40));
        return band;
    }());
    p.fillPath(tab, QColor(84, 104, 60));
    p.setPen(QPen(QColor(16, 40, 22, 150), 0.5));
    p.drawLine(QPointF(board::kTabLeft, kFingerTop - 1.8), QPointF(board::kTabRight, kFingerTop - 1.8));

    // Takes the middle of the finger's top edge, which is what the two row functions return.
    auto finger = [&](QPointF top) {
        const QRectF r(top.x() - kFingerWidth / 2, top.y(), kFingerWidth, kFingerBottom - top.y());
        QLinearGradient gold(r.topLeft(), r.bottomLeft());
        // One factor scales every stop, so a finger is lighter or duller as a whole. The clamp in
        // tone matters: 252 * 1.04 would give 262, outside QColor's range.
        const qreal wear = rng.uniform(0.94, 1.04);
        auto tone = [wear](int r8, int g8, int b8) {
            return QColor(std::min(255, int(r8 * wear)), std::min(255, int(g8 * wear)), std::min(255, int(b8 * wear)));
        };
        gold.setColorAt(0.0, tone(238, 200, 110));
        gold.setColorAt(0.18, tone(252, 230, 150));
        gold.setColorAt(0.34, tone(214, 166, 74));
        gold.setColorAt(0.85, tone(186, 138, 56));
        gold.setColorAt(1.0, tone(120, 88, 36));
        p.setPen(QPen(QColor(90, 66, 24, 170), 0.3));
        p.setBrush(gold);
        p.drawRoundedRect(r, 1.0, 1.0);
        // Fine scratches from being pushed into slots.
        for (int s = 0; s < 2; ++s) {
            const qreal x = r.left() + rng.uniform(0.6, kFingerWidth - 0.6);
            p.setPen(QPen(QColor(255, 244, 200, 80), 0.25));
            p.drawLine(QPointF(x, r.top() + rng.uniform(4, 10)), QPointF(x, r.bottom() - rng.uniform(0, 6)));
        }
    };
    // Each finger uses up random numbers, so swapping the two loops would change the wear and
    // scratches on the fingers.
    for (int i = 0; i < kShortRow; ++i)
        finger(shortRowFinger(i));
    for (int i = 0; i < kLongRow; ++i)
        finger(longRowFinger(i));
    p.restore();
}

} // namespace edge

// ---------------------------------------------------------------- DSub

namespace {

// This is also the middle of kDSubBody (170 + 140 / 2), which keeps the tails centred on the body;
// move both together.
constexpr qreal kDSubCentreY = 240.0;
constexpr qreal kTailPitch = 5.45;
const QRectF kDSubBody(540, 170, 36, 140);

} // namespace

DSub::DSub() = default;

QPointF DSub::tail(int i) const
{
    // Tail 9 falls on the centre line. The second row has 18 tails, so it centres on 8.5 and ends
    // up staggered by half a pitch: tail 19 is at y 193.675, midway between tail 0 at 190.95 and
    // tail 1 at 196.4.
    if (i < 19)
        return {528.0, kDSubCentreY + (i - 9) * kTailPitch};
    return {534.0, kDSubCentreY + (i - 19 - 8.5) * kTailPitch};
}

void DSub::paintFootprint(QPainter &p) const
{
    // Tail 0 alone gets a square pad, marking the first pin.
    for (int i = 0; i < kTails; ++i)
        material::pad(p, tail(i), 1.5, i == 0);
    silk::print(p, QStringLiteral("J1"), QPointF(528, 180), 4.0, silk::Align::Centre);
}

void DSub::castShadow(ShadowLayer &s) const
{
    QPainterPath body;
    // Extending 20 units past each end takes in the steel feet, so one shape shades both the body
    // and the feet.
    body.addRect(kDSubBody.adjusted(2, -20, 0, 20));
    s.cast(body, 12.0);
}

void DSub::paint(QPainter &p) const
{
    p.save();
    // Leads come before the body because each runs half a unit under its left edge, and each joint
    // is painted over the start of its own lead.
    for (int i = 0; i < kTails; ++i) {
        const QPointF t = tail(i);
        p.setPen(QPen(QColor(96, 98, 100), 0.8));
        p.drawLine(t, QPointF(kDSubBody.left() + 0.5, t.y()));
        material::solderJoint(p, t, 1.5);
    }

    QLinearGradient plastic(kDSubBody.topLeft(), kDSubBody.topRight());
    plastic.setColorAt(0.0, QColor(62, 62, 66));
    plastic.setColorAt(0.15, QColor(40, 40, 44));
    plastic.setColorAt(1.0, QColor(22, 22, 24));
    p.setPen(QPen(QColor(10, 10, 12), 0.3));
    p.setBrush(plastic);
    p.drawRect(kDSubBody);
    p.setPen(QPen(QColor(80, 80, 86, 120), 0.4));
    for (qreal y = kDSubBody.top() + 14; y < kDSubBody.bottom() - 6; y += 28)
        p.drawLine(QPointF(kDSubBody.left() + 1.5, y), QPointF(kDSubBody.right() - 8, y));

    // Pressed-steel feet at each end, riveted through the board.
    for (const qreal y : {kDSubBody.top() - 20, kDSubBody.bottom() + 2}) {
        // The feet stand 2 units clear of the body, spanning y 150 to 168 and 312 to 330.
        const QRectF foot(kDSubBody.left() + 6, y, kDSubBody.width() - 6, 18);
        QLinearGradient zinc(foot.topLeft(), foot.bottomRight());
        zinc.setColorAt(0.0, QColor(236, 236, 232));
        zinc.setColorAt(0.5, QColor(170, 172, 170));
        zinc.setColorAt(1.0, QColor(104, 106, 106));
        p.setPen(QPen(QColor(60, 60, 60), 0.3));
        p.setBrush(zinc);
        p.drawRect(foot);
        const QPointF rivet(foot.left() + 8, foot.center().y());
        QRadialGradient head(rivet + kTowardLight * 1.2, 3.4);
        head.setColorAt(0.0, QColor(255, 255, 255));
        head.setColorAt(0.5, QColor(176, 178, 180));
        head.setColorAt(1.0, QColor(82, 84, 86));
        p.setBrush(head);
        p.drawEllipse(rivet, 2.8, 2.8);
    }

    // The shell's rolled lip along the bracket.
    const QRectF lip(kDSubBody.right() - 6, kDSubBody.top() - 22, 6, kDSubBody.height() + 44);
    // Painted last because the lip, from x 570 to 576, covers the right ends of both the body and
    // the feet.
    QLinearGradient nickel(lip.topLeft(), lip.topRight());
    nickel.setColorAt(0.0, QColor(120, 122, 124));
    nickel.setColorAt(0.35, QColor(246, 246, 244));
    nickel.setColorAt(1.0, QColor(130, 132, 134));
    p.setPen(QPen(QColor(50, 50, 52), 0.3));
    p.setBrush(nickel);
    p.drawRect(lip);
    p.restore();
}

// ---------------------------------------------------------------- bracket

namespace bracket {

namespace {

constexpr qreal kPlateLeft = 577.0;
constexpr qreal kPlateRight = 595.0;
// The foot reaches x 578, one unit past the plate's left edge, so no gap shows at the fold. kScrew
// is the centre of this rectangle.
const QRectF kFoot(559, 12, 19, 34);
const QPointF kScrew(568.5, 29);

// Runs clockwise from the top left: a tab out to x 600 at the top, the straight plate down to y
// 500, then a taper to a tongue between x 582 and 591 that ends at y 532. Both the shadow and the
// clip in paint use it.
QPainterPath plateShape()
{
    QPolygonF outline;
    outline << QPointF(kPlateLeft, 0) << QPointF(600, 0) << QPointF(600, 10) << QPointF(kPlateRight, 13)
            << QPointF(kPlateRight, 500) << QPointF(591, 512) << QPointF(591, 532) << QPointF(582, 532)
            << QPointF(582, 512) << QPointF(kPlateLeft, 500);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

void paintScrew(QPainter &p, QPointF at)
{
    QRadialGradient dome(at, 4.6, at + kTowardLight * 1.8);
    dome.setColorAt(0.0, QColor(255, 255, 255));
    dome.setColorAt(0.3, QColor(196, 198, 200));
    dome.setColorAt(0.85, QColor(110, 112, 116));
    dome.setColorAt(1.0, QColor(60, 62, 64));
    p.setPen(QPen(QColor(40, 40, 42), 0.3));
    p.setBrush(dome);
    p.drawEllipse(at, 4.2, 4.2);
    p.setPen(QPen(QColor(30, 30, 32), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPointF(-2.2, 0), at + QPointF(2.2, 0));
    p.drawLine(at + QPointF(0, -2.2), at + QPointF(0, 2.2));
    // Light lines just below and right of the cross slot suggest its far walls, which face the
    // lamp. They stop short of the crossing.
    p.setPen(QPen(QColor(240, 240, 240, 150), 0.35));
    p.drawLine(at + QPointF(-2.0, 0.6), at + QPointF(-0.6, 0.6));
    p.drawLine(at + QPointF(0.6, -2.0), at + QPointF(0.6, -0.6));
}

} // namespace

void castShadow(ShadowLayer &s)
{
    QPainterPath foot;
    foot.addRect(kFoot);
    s.cast(foot, 1.5);
    QPainterPath head;
    head.addEllipse(kScrew, 4.2, 4.2);
    // The screw head is cast higher than the foot it sits on, so its shade reaches further.
    s.cast(head, 2.5);
    s.cast(plateShape(), 4.0);
}

void paint(QPainter &p, Rng &rng)
{
    p.save();
    const QPainterPath plate = plateShape();
    // The clip holds the grain, the translucent gradients and the slot inside the plate until it
    // is switched off before the foot.
    p.setClipPath(plate);
    brushed(p, plate.boundingRect(), QColor(170, 174, 178), rng);
    // The plate is seen obliquely: its face darkens away from the lamp, and
    // the folded edge beside the board catches a hard highlight.
    QLinearGradient oblique(QPointF(kPlateLeft, 0), QPointF(kPlateRight, 0));
    oblique.setColorAt(0.0, QColor(255, 255, 255, 170));
    oblique.setColorAt(0.12, QColor(255, 255, 255, 40));
    oblique.setColorAt(0.6, QColor(0, 0, 0, 30));
    oblique.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(plate.boundingRect(), oblique);
    // Ends at 532, the tip of the tongue in plateShape; change the two together.
    QLinearGradient lengthwise(QPointF(0, 0), QPointF(0, 532));
    lengthwise.setColorAt(0.0, QColor(255, 255, 255, 40));
    lengthwise.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillRect(plate.boundingRect(), lengthwise);
    // Slot for the case screw in the top tab.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 27, 30));
    // Starts above the plate at y -4, so the clip cuts off its top and leaves a notch open at the
    // edge, 6.5 units deep.
    p.drawRoundedRect(QRectF(586, -4, 5.4, 10.5), 2.7, 2.7);

    // The socket's flange and jack-posts sit on the outside of the plate.
    const QRectF flange(kPlateLeft + 2, 150, kPlateRight - kPlateLeft - 3, 180);
    QLinearGradient nickel(flange.topLeft(), flange.topRight());
    nickel.setColorAt(0.0, QColor(250, 250, 248));
    nickel.setColorAt(0.4, QColor(200, 202, 204));
    nickel.setColorAt(1.0, QColor(96, 98, 102));
    p.setPen(QPen(QColor(50, 50, 54), 0.35));
    p.setBrush(nickel);
    p.drawRoundedRect(flange, 1.5, 1.5);
    QPainterPath shellD;
    shellD.addRoundedRect(QRectF(flange.left() + 3, 168, 8, 144), 3, 3);
    p.setBrush(QColor(120, 122, 126));
    p.drawPath(shellD);
    // Each nut fits between an end of the flange and the shell: the first spans y 154.25 to
    // 161.75, with the flange starting at 150 and the shell at 168.
    for (const qreal y : {158.0, 322.0}) {
        const QPainterPath nut = hexNutSide(QPointF(flange.center().x(), y), 12, 7.5);
        QLinearGradient facets(QPointF(0, y - 3.75), QPointF(0, y + 3.75));
        facets.setColorAt(0.0, QColor(250, 250, 246));
        facets.setColorAt(0.3, QColor(214, 212, 200));
        // Stops placed close together, 0.3 with 0.34 and 0.66 with 0.7, make near-sharp steps that
        // read as three facets.
        facets.setColorAt(0.34, QColor(150, 148, 138));
        facets.setColorAt(0.66, QColor(132, 130, 122));
        facets.setColorAt(0.7, QColor(86, 84, 80));
        facets.setColorAt(1.0, QColor(60, 58, 56));
        p.setBrush(facets);
        p.drawPath(nut);
    }
    // The foot lies almost wholly left of the plate, so the clip would hide it.
    p.setClipping(false);

    QLinearGradient foot(kFoot.topLeft(), kFoot.bottomRight());
    foot.setColorAt(0.0, QColor(214, 216, 220));
    foot.setColorAt(1.0, QColor(128, 132, 136));
    p.setPen(QPen(QColor(60, 62, 64), 0.35));
    p.setBrush(foot);
    p.drawRect(kFoot);
    paintScrew(p, kScrew);
    p.restore();
}

} // namespace bracket
