/*
 * Draws a picture of an expansion card and returns it as an image. A scene is filled first: parts,
 * then the copper traces that ask those parts where their pins are, then vias. Painting follows in
 * physical order: bare board with its print and footprints, shadows, part bodies, bracket and
 * dust. It happens on an oversized canvas that is shrunk at the end. One generator with a fixed
 * seed passes through routing, painting and the final develop step, so adding, dropping or
 * reordering a draw changes whatever random detail comes after it.
 */
#include "CardScene.h"

#include "Board.h"
#include "Controls.h"
#include "Materials.h"
#include "Metal.h"
#include "Components.h"
#include "Photo.h"
#include "Rng.h"
#include "Silk.h"

#include <QPainter>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// Canvas pixels per photo pixel along each axis, so 2 means four canvas pixels are merged into
// one.
constexpr int kSupersample = 2;
constexpr std::uint64_t kSeed = 0x0A1D4E4051C0DEull;
// The literal coordinates in routeBuses are chosen around this value; the address taps at y 115,
// for one, must be moved by hand if it changes.
constexpr qreal kLane = 2.5;  // centre spacing of bus traces

// Where the jumpers and the switch sit; the main window rings these areas.
constexpr qreal kIrqPinTop = 361.5;
// placeControls and routeJumpers both read these pin positions, so headers and traces move
// together. The legends in printLegends have their own literal coordinates and must be shifted
// separately.
constexpr qreal kWaitPinTop = 360.5;
constexpr QPointF kEnablePin1{217, 285.5};
const QRectF kSwitchBody{59, 24, 86, 29};

// Headers 0 to 4 stand at x 157 to 177 and headers 5 to 10 at 187 to 212. The skipped place at 182
// is where routeJumpers brings out the shared line.
qreal irqHeaderX(int i)
{
    // Five sixteen-bit lines, a gap one header wide, then the six eight-bit lines.
    return i < 5 ? 157 + 5 * i : 187 + 5 * (i - 5);
}

qreal rockerX(int i)
{
    // The 3.5 centres eight rockers on the body. Its centre is x 102, so rocker 0 is at 67 and
    // rocker 7 at 137.
    return kSwitchBody.center().x() + (i - 3.5) * 10.0;
}

// Collects what is to be drawn before any painter exists. Parts are painted in the order they were
// added, so a later one covers an earlier one where they overlap.
struct Scene
{
    std::vector<std::unique_ptr<Component>> components;
    std::vector<Trace> traces;
    std::vector<QPointF> vias;

    // Builds a part in place and hands back a borrowed pointer. The pointer stays good while the
    // vector grows, because only the unique_ptr moves and not the part, but it must not outlive
    // the Scene.
    template <typename T, typename... Args>
    T *add(Args &&...args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = component.get();
        components.push_back(std::move(component));
        return raw;
    }

    void run(QPolygonF points, qreal width = 0.9) { traces.push_back({std::move(points), width}); }
    void runToVia(QPolygonF points)
    {
        // The end point has to be read before the next line moves the polygon away. The polygon
        // must not be empty.
        vias.push_back(points.last());
        run(std::move(points));
    }
};

// Orthogonal route with its corners cut at 45 degrees.
QPolygonF chamfered(const QPolygonF &corners, qreal cut = 2.0)
{
    // The first and last points are kept exactly, so a route still lands on its pin or finger. A
    // route of two points passes through unchanged.
    QPolygonF out{corners.first()};
    for (int i = 1; i + 1 < corners.size(); ++i) {
        const QPointF in = corners[i] - corners[i - 1];
        const QPointF onward = corners[i + 1] - corners[i];
        const qreal inLength = std::hypot(in.x(), in.y());
        const qreal onLength = std::hypot(onward.x(), onward.y());
        // Half of the shorter neighbouring leg is the limit, so the cuts at both ends of a short
        // leg can meet but not overlap.
        const qreal c = std::min({cut, inLength / 2, onLength / 2});
        // Replaces the corner by a point just before it and one just after. With a cut of 4, the
        // corner (12, 478) between (178, 478) and (12, 11) becomes (16, 478) and (12, 474).
        // Neighbouring corners must differ, since each leg is divided by its own length.
        out << corners[i] - in / inLength * c << corners[i] + onward / onLength * c;
    }
    out << corners.last();
    return out;
}

// Borrowed pointers to chips the Scene owns, kept so that the routing can look up pins by chip.
struct Chips
{
    DipChip *comparator, *dataBuffer, *decoder, *orGate, *mux, *pal, *flipFlop, *inverter, *irqDriver, *latch,
        *nand, *ppi, *timer, *portBuffer, *lineDriver, *schmitt, *openCollector;
};

Chips placeChips(Scene &s)
{
    using R = DipChip::Rows;
    auto chip = [&s](QPointF at, int pins, R rows, QStringList marking, const char *name) {
        return s.add<DipChip>(at, pins, rows, std::move(marking), QString::fromLatin1(name));
    };
    Chips c{};
    c.comparator = chip({72, 96}, 20, R::Narrow, {"SN74LS688N", "9147"}, "U1");
    c.dataBuffer = chip({140, 96}, 20, R::Narrow, {"MC74HCT245N", "QQK9203"}, "U2");
    c.decoder = chip({205, 96}, 16, R::Narrow, {"DM74LS138N", "9211"}, "U3");
    c.orGate = chip({265, 96}, 14, R::Narrow, {"SN74LS32N", "9138"}, "U4");
    c.mux = chip({340, 96}, 16, R::Narrow, {"SN74LS157N", "9150"}, "U13");
    c.pal = chip({80, 160}, 20, R::Narrow, {"PAL16L8ACN", "9206"}, "U8");
    c.flipFlop = chip({150, 160}, 14, R::Narrow, {"SN74LS74AN", "9145"}, "U9");
    c.inverter = chip({210, 160}, 14, R::Narrow, {"SN74LS04N", "9145"}, "U10");
    c.irqDriver = chip({262, 160}, 14, R::Narrow, {"SN74LS125AN", "9212"}, "U11");
    c.latch = chip({150, 225}, 16, R::Narrow, {"SN74LS174N", "9144"}, "U14");
    c.nand = chip({215, 225}, 14, R::Narrow, {"SN74LS00N", "9139"}, "U15");
    c.ppi = chip({420, 150}, 40, R::Wide, {"CP82C55A", "HARRIS", "9205"}, "U5");
    c.timer = chip({420, 225}, 24, R::Wide, {"CP82C54", "HARRIS", "9151"}, "U6");
    c.portBuffer = chip({410, 300}, 20, R::Narrow, {"MC74HCT245N", "QQK9203"}, "U7");
    c.lineDriver = chip({90, 300}, 20, R::Narrow, {"SN74LS244N", "9141"}, "U12");
    c.schmitt = chip({90, 420}, 14, R::Narrow, {"SN74LS14N", "9150"}, "U17");
    c.openCollector = chip({500, 380}, 14, R::Narrow, {"SN74LS05N", "9148"}, "U18");
    return c;
}

void placePassives(Scene &s)
{
    const QColor ochre(204, 146, 44);
    const QColor blue(52, 92, 168);
    struct Decoupler { QPointF at; Qt::Orientation axis; bool blueDip; };
    const Decoupler decouplers[] = {
        {{160, 82.5}, Qt::Horizontal, false}, {{220, 82.5}, Qt::Horizontal, true},
        {{276, 82.5}, Qt::Horizontal, false}, {{352, 82.5}, Qt::Horizontal, false},
        {{96, 146.5}, Qt::Horizontal, true},  {{160, 146.5}, Qt::Horizontal, false},
        {{220, 146.5}, Qt::Horizontal, false}, {{272, 146.5}, Qt::Horizontal, true},
        {{378, 129}, Qt::Horizontal, false},  {{398, 204}, Qt::Horizontal, true},
        {{428, 286.5}, Qt::Horizontal, false}, {{106, 286.5}, Qt::Horizontal, false},
        {{160, 211.5}, Qt::Horizontal, true}, {{225, 211.5}, Qt::Horizontal, false},
        {{100, 406.5}, Qt::Horizontal, false}, {{510, 366.5}, Qt::Horizontal, true},
    };
    // C1 to C3 are the electrolytics below, so the sixteen decouplers take C4 to C19 and the two
    // loose capacitors further down carry on with C20 and C21.
    int n = 4;
    for (const Decoupler &d : decouplers)
        s.add<CeramicCap>(d.at, d.axis, d.blueDip ? blue : ochre, QStringLiteral("C%1").arg(n++));

    s.add<ElectrolyticCap>(QPointF(36, 392), 16, QColor(36, 64, 140), 180, "C1");
    s.add<ElectrolyticCap>(QPointF(508, 434), 20, QColor(30, 30, 34), 0, "C2");
    s.add<ElectrolyticCap>(QPointF(118, 458), 13, QColor(36, 64, 140), 90, "C3");
    s.add<Crystal>(QPointF(352, 272), "X1");

    const std::array<std::array<int, 3>, 4> pullUps{{{1, 0, 3}, {1, 0, 3}, {4, 7, 2}, {3, 3, 1}}};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 212 + i * 9.0;
        // The offset added in each resistor loop keeps the numbering continuous: R1 to R4 here,
        // then R5 to R7, R8 to R11, and R12 and R13.
        s.add<Resistor>(QPointF(28, y), QPointF(50, y), pullUps[i], QStringLiteral("R%1").arg(i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        const qreal x = 478 + i * 9.0;
        s.add<Resistor>(QPointF(x, 338), QPointF(x, 360), std::array<int, 3>{2, 2, 1},
                        QStringLiteral("R%1").arg(i + 5));
    }
    for (int i = 0; i < 4; ++i) {
        const qreal x = 128 + i * 10.0;
        s.add<Resistor>(QPointF(x, 400), QPointF(x, 422), std::array<int, 3>{4, 7, 1},
                        QStringLiteral("R%1").arg(i + 8));
    }
    for (int i = 0; i < 2; ++i) {
        const qreal y = 404 + i * 9.0;
        s.add<Resistor>(QPointF(472, y + 60), QPointF(494, y + 60), std::array<int, 3>{1, 0, 2},
                        QStringLiteral("R%1").arg(i + 12));
    }
    s.add<CeramicCap>(QPointF(60, 452), Qt::Horizontal, QColor(204, 146, 44), "C20");
    s.add<CeramicCap>(QPointF(60, 464), Qt::Horizontal, QColor(52, 92, 168), "C21");
    s.add<ResistorNetwork>(QPointF(330, 330), 9, QColor(34, 34, 36), "4610X-101-103", "RN1");
    s.add<ResistorNetwork>(QPointF(470, 300), 9, QColor(214, 176, 64), "L091S103", "RN2");
    // The sticker gets a seed of its own derived from kSeed, so placing it takes nothing from the
    // shared generator.
    s.add<Sticker>(QRectF(476, 15, 46, 17), "S/N 040117", kSeed ^ 0x5E41);
}

void placeControls(Scene &s)
{
    s.add<DipSwitch>(kSwitchBody, std::array<bool, 8>{true, true, true, true, true, true, false, false}, "SW1");
    // Only the first pin is given. routeJumpers works out the other two by stepping kPitch to the
    // right, which must match the horizontal layout asked for here.
    s.add<PinHeader>(kEnablePin1, 3, Qt::Horizontal, 0);
    for (int i = 0; i < 11; ++i)
        s.add<PinHeader>(QPointF(irqHeaderX(i), kIrqPinTop), 2, Qt::Vertical);
    s.add<PinHeader>(QPointF(232, kWaitPinTop), 2, Qt::Vertical);
    s.add<PinHeader>(QPointF(245, kWaitPinTop), 2, Qt::Vertical);
}

// Nested buses are laid out so that no two traces on this side cross: the
// trace taking the outermost corner also takes the outermost pin.
void routeBuses(Scene &s, const Chips &c, const DSub &dsub)
{
    // Ground enters at the far end of the sixteen-bit row and rings the board;
    // supply climbs beside the data lines.
    s.run(chamfered({edge::shortRowFinger(0), QPointF(178, 478), QPointF(12, 478), QPointF(12, 11),
                     QPointF(552, 11), QPointF(552, 140)},
                    4.0),
          2.2);
    s.run(chamfered({edge::longRowFinger(29), QPointF(425, 474), QPointF(458, 441), QPointF(458, 322),
                     QPointF(520, 322)},
                    4.0),
          1.8);
    s.runToVia({edge::longRowFinger(30), QPointF(430, 484), QPointF(440, 474)});

    // Address lines: fan in from the fingers, climb together, and turn left to the comparator.
    for (int i = 0; i < 8; ++i) {
        const QPointF finger = edge::longRowFinger(i);
        // Lanes run from x 302 to 319.5 while their horizontal runs rise from y 132.5 to 115. Each
        // lane therefore turns left below the runs of the lanes to its right and does not cross
        // them.
        const qreal lane = 302 + kLane * i;
        const qreal run = 132.5 - kLane * i;
        const QPointF pin = c.comparator->pin(2 + i);
        QPolygonF path = dogleg(finger, QPointF(lane, 440), 476, Qt::Vertical);
        // The dogleg ends on (lane, 440), which is also where the chamfered part starts; without
        // this the point would be in the path twice.
        path.removeLast();
        path += chamfered({QPointF(lane, 440), QPointF(lane, run), QPointF(pin.x(), run), pin});
        s.run(path);
    }
    // The decoder and multiplexer tap the top address line.
    for (int n : {1, 2})
        s.run({c.decoder->pin(n), QPointF(c.decoder->pin(n).x(), 115)});
    s.run({c.mux->pin(2), QPointF(c.mux->pin(2).x(), 110), QPointF(c.mux->pin(2).x() - 5, 115)});

    // Data lines run straight up through the buffer to the 82C54, then on to the 82C55.
    for (int i = 0; i < 8; ++i) {
        s.run(dogleg(edge::longRowFinger(21 + i), c.portBuffer->pin(2 + i), 468, Qt::Vertical));
        // Pin numbers run backwards along a chip's upper row, so 18 - i keeps the eight lines in
        // the same left-to-right order as the pins 2 + i they go to.
        s.run({c.portBuffer->pin(18 - i), c.timer->pin(2 + i)});
    }
    for (int i = 0; i < 6; ++i)
        s.run(dogleg(c.timer->pin(23 - i), c.ppi->pin(3 + i), 190, Qt::Vertical));

    // Ports A and B to the socket: up and over the top of the 82C55 ...
    for (int k = 0; k < 10; ++k) {
        const QPointF pin = c.ppi->pin(30 - k);
        // The first trace takes the highest run, y 105.5, and the rightmost drop, x 522; the tenth
        // has 128 and 499.5. Each trace thus sits inside the one before.
        const qreal run = 105.5 + kLane * k;
        const qreal drop = 522 - kLane * k;
        s.run(chamfered({pin, QPointF(pin.x(), run), QPointF(drop, run), QPointF(drop, dsub.tail(k).y()),
                         dsub.tail(k)}));
    }
    // ... and port C underneath it to the inner row.
    for (int j = 0; j < 9; ++j) {
        const QPointF pin = c.ppi->pin(20 - j);
        const qreal run = 170 + kLane * j;
        // Drops go from x 496 back to 476, just left of the 499.5 where the bundle above ends, so
        // the two sets of verticals stay apart.
        const qreal drop = 496 - kLane * j;
        const QPointF tail = dsub.tail(28 + j);
        s.run(chamfered({pin, QPointF(pin.x(), run), QPointF(drop, run), QPointF(drop, tail.y()), tail}));
    }

    // Switch positions feed the comparator's P inputs; their common side is ground.
    for (int i = 0; i < 8; ++i) {
        const QPointF pad(rockerX(i), kSwitchBody.bottom() + 1.5);
        const QPointF pin = c.comparator->pin(18 - i);
        const qreal run = 66 + kLane * i;
        // Steps aside by 5, half the rocker spacing, so the trace goes down between two switch
        // positions and misses the label under each. For rocker 0 that is from (67, 54.5) to (62,
        // 59.5), then down to y 66.
        QPolygonF path{pad, pad + QPointF(-5, 5)};
        path += chamfered({pad + QPointF(-5, 5), QPointF(pad.x() - 5, run), QPointF(pin.x(), run), pin});
        s.run(path);
        // Ends at y 12, which touches the ground trace: that one is centred on y 11 and 2.2 wide,
        // so it reaches 12.1.
        s.run({QPointF(rockerX(i), kSwitchBody.top() - 1.5), QPointF(rockerX(i), 16), QPointF(rockerX(i) - 3.5, 12)});
    }

    // Glue logic between rows.
    for (int i = 0; i < 6; ++i)
        s.run(dogleg(c.pal->pin(2 + i), c.lineDriver->pin(18 - i), 200, Qt::Vertical));
    for (int i = 0; i < 4; ++i) {
        s.run(dogleg(c.flipFlop->pin(1 + i), c.latch->pin(16 - i), 190, Qt::Vertical));
        s.run(dogleg(c.inverter->pin(1 + i), c.nand->pin(14 - i), 192, Qt::Vertical));
    }
}

void routeJumpers(Scene &s)
{
    // Each interrupt jumper joins the shared driver line to its own bus line.
    for (int i = 0; i < 5; ++i)
        s.run(dogleg(QPointF(irqHeaderX(i), kIrqPinTop + kPitch), edge::shortRowFinger(1 + 2 * i), 382,
                     Qt::Vertical));
    // Fingers 11 to 16, while the first five headers use the odd fingers 1 to 9. The ones left
    // over are picked up in routeStubs.
    for (int i = 5; i < 11; ++i)
        s.run(dogleg(QPointF(irqHeaderX(i), kIrqPinTop + kPitch), edge::shortRowFinger(6 + i), 382,
                     Qt::Vertical));
    s.run(chamfered({QPointF(irqHeaderX(0), kIrqPinTop), QPointF(irqHeaderX(0), 344),
                     QPointF(irqHeaderX(10), 344), QPointF(irqHeaderX(10), kIrqPinTop)}));
    // The two end headers are skipped because the shared line already comes down to their pins.
    for (int i = 1; i < 10; ++i)
        s.run({QPointF(irqHeaderX(i), kIrqPinTop), QPointF(irqHeaderX(i), 344)});
    s.runToVia({QPointF(182, 344), QPointF(182, 338)});

    s.runToVia({QPointF(232, kWaitPinTop + kPitch), QPointF(232, 382)});
    s.runToVia({QPointF(245, kWaitPinTop + kPitch), QPointF(245, 377), QPointF(251, 383)});
    s.runToVia({QPointF(232, kWaitPinTop), QPointF(232, 350), QPointF(236, 346)});
    s.runToVia({QPointF(245, kWaitPinTop), QPointF(245, 349)});

    const QPointF a = kEnablePin1;
    const QPointF b = a + QPointF(kPitch, 0);
    const QPointF c = a + QPointF(2 * kPitch, 0);
    s.runToVia({a, a - QPointF(0, 8), a - QPointF(4, 12)});
    s.runToVia({b, b - QPointF(0, 13)});
    // Subtracting a negative x moves right, so this via leans away from the middle pin just as the
    // first one leans left, 4 to either side.
    s.runToVia({c, c - QPointF(0, 8), c - QPointF(-4, 12)});
}

// Lines that leave through vias for the far side of the board.
void routeStubs(Scene &s, const Chips &c, Rng &rng)
{
    auto drop = [&](QPointF finger) {
        s.runToVia({finger, finger - QPointF(0, rng.uniform(8, 16))});
    };
    // The short-row fingers that neither ground nor an interrupt jumper uses. A finger given a
    // real route elsewhere has to leave this list, or it gets a second trace.
    for (int i : {2, 4, 6, 8, 10, 17})
        drop(edge::shortRowFinger(i));
    for (int i = 8; i <= 20; ++i)
        drop(edge::longRowFinger(i));

    // The taken set repeats the pins wired in routeBuses and pins repeats the count given in
    // placeChips; both must be kept in step by hand. Chips not listed get no stubs.
    struct Free { DipChip *chip; int pins; std::set<int> taken; };
    const Free chips[] = {
        {c.pal, 20, {2, 3, 4, 5, 6, 7}},   {c.flipFlop, 14, {1, 2, 3, 4}}, {c.inverter, 14, {1, 2, 3, 4}},
        {c.irqDriver, 14, {}},              {c.latch, 16, {13, 14, 15, 16}}, {c.nand, 14, {11, 12, 13, 14}},
        {c.lineDriver, 20, {13, 14, 15, 16, 17, 18}}, {c.schmitt, 14, {}}, {c.openCollector, 14, {}},
        {c.decoder, 16, {1, 2}},           {c.orGate, 14, {}},              {c.mux, 16, {2}},
    };
    for (const Free &f : chips) {
        for (int n = 1; n <= f.pins; ++n) {
            // A taken pin is skipped before the draw and uses up no random number, so editing a
            // taken set also reshuffles the stubs that follow.
            if (f.taken.count(n) || rng.uniform() > 0.45)
                continue;
            const QPointF at = f.chip->pin(n);
            const bool bottom = n <= f.pins / 2;
            // Row A's lower pins sit right above the address bus: leave them be.
            if (bottom && at.y() < 110)
                continue;
            // The first half of the pin numbers is the lower row, whose stubs leave downwards,
            // towards larger y; the upper row's go up.
            const qreal out = bottom ? 1.0 : -1.0;
            const qreal len = rng.uniform(3.5, 8);
            const qreal jog = rng.uniform() < 0.5 ? -2.5 : 2.5;
            // The last step moves 2.5 both sideways and outwards, which makes it 45 degrees. With
            // len 5 and a jog to the right, a lower pin gets points at (0, 5) and (2.5, 7.5) from
            // itself.
            s.runToVia({at, at + QPointF(0, out * len), at + QPointF(jog, out * (len + 2.5))});
        }
    }
}

void printLegends(QPainter &p)
{
    using silk::Align;
    const silk::Font bold{QStringLiteral("Liberation Sans"), true, 1.0};
    const silk::Font plain{QStringLiteral("Liberation Sans"), false, 1.0};
    silk::print(p, QStringLiteral("QTR-40"), QPointF(182, 42), 10.0, Align::Left, 0, bold);
    silk::print(p, QStringLiteral("VALDREN"), QPointF(199, 53.5), 4.6, Align::Left, 0, bold);
    silk::print(p, QStringLiteral("ASSY 40-0117  REV C"), QPointF(183, 62), 3.6, Align::Left, 0, plain);
    silk::print(p, QStringLiteral("\u00A9 1992"), QPointF(252, 62), 3.6, Align::Left, 0, plain);
    // The maker's mark: a V knocked out of a solid block.
    QPainterPath block;
    block.addRoundedRect(QRectF(183, 47, 13, 8), 1.2, 1.2);
    QPainterPath vee;
    vee.moveTo(185.6, 48.2);
    vee.lineTo(188.0, 48.2);
    vee.lineTo(189.5, 52.2);
    vee.lineTo(191.0, 48.2);
    vee.lineTo(193.4, 48.2);
    vee.lineTo(190.6, 54.0);
    vee.lineTo(188.4, 54.0);
    vee.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(silk::kInk);
    p.drawPath(block.subtracted(vee));
    p.restore();

    // Rocker 0 is labelled A2 and rocker 7 is A9.
    for (int i = 0; i < 8; ++i)
        silk::print(p, QStringLiteral("A%1").arg(i + 2), QPointF(rockerX(i), 63.0), 3.4, Align::Centre);

    silk::print(p, QStringLiteral("IEN"), QPointF(212.4, 287.6), 4.2, Align::Right);
    silk::print(p, QStringLiteral("INP"), QPointF(231.8, 287.6), 4.2, Align::Left);
    silk::print(p, QStringLiteral("JP1"), QPointF(222, 301.5), 4.0, Align::Centre);

    const silk::Font tight{QStringLiteral("Liberation Sans Narrow"), true, 0.62};
    // In header order from left to right, matching indexes 0 to 4 of irqHeaderX. The other six are
    // computed as i - 3, giving 2 to 7.
    const int high[] = {15, 14, 12, 11, 10};
    for (int i = 0; i < 5; ++i)
        silk::print(p, QString::number(high[i]), QPointF(irqHeaderX(i), 375.4), 3.8, Align::Centre, 0, tight);
    for (int i = 5; i < 11; ++i)
        silk::print(p, QString::number(i - 3), QPointF(irqHeaderX(i), 356.8), 3.8, Align::Centre, 0, tight);
    silk::print(p, QStringLiteral("IRQ"), QPointF(150.5, 366.2), 4.2, Align::Right);
    silk::print(p, QStringLiteral("JP2"), QPointF(150.5, 374.5), 3.6, Align::Right);
    silk::print(p, QStringLiteral("WAIT"), QPointF(232, 355.4), 3.4, Align::Centre);
    silk::print(p, QStringLiteral("SLOT 8"), QPointF(244, 373.6), 3.4, Align::Centre);
    silk::print(p, QStringLiteral("MADE IN U.S.A."), QPointF(30, 488), 3.4);
}

} // namespace

QImage renderCardPhoto()
{
    Rng rng(kSeed);
    Scene scene;
    // Parts must be placed before routing, which asks them for pin positions. The socket is added
    // last, so it is painted over the other components.
    const Chips chips = placeChips(scene);
    placePassives(scene);
    placeControls(scene);
    const DSub *dsub = scene.add<DSub>();
    routeBuses(scene, chips, *dsub);
    routeJumpers(scene);
    routeStubs(scene, chips, rng);

    const QSize canvasSize = kPhotoSize * kSupersample;
    QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
    {
        // The braces end this painter before the shadows alter the canvas, as an image should not
        // be changed by other means while a painter is active on it.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSupersample, kSupersample);
        // Has to come first: a new QImage holds uninitialised pixels, and this opaque fill covers
        // the whole photo area.
        board::paintBackdrop(p, QRectF(QPointF(0, 0), QSizeF(kPhotoSize)), rng);
        board::paintLaminate(p, rng);
        board::paintTraces(p, scene.traces);
        // After the traces, so that each ring lies on top of the trace end that runs into it.
        board::paintVias(p, scene.vias);
        edge::paintFingers(p, rng);
        for (const QPointF &hole : {QPointF(21, 22), QPointF(20, 462), QPointF(540, 466)})
            board::paintMountingHole(p, hole);
        board::paintEdge(p);
        printLegends(p);
        for (const auto &component : scene.components)
            component->paintFootprint(p);
    }

    // Shadows are gathered from the parts and the bracket, then applied once. This falls between
    // the board and the bodies, so copper and print are darkened but the bodies painted next are
    // not.
    ShadowLayer shadows(canvasSize, kSupersample);
    for (const auto &component : scene.components)
        component->castShadow(shadows);
    bracket::castShadow(shadows);
    // The factor kSupersample keeps this length the same in the finished photo whatever the canvas
    // scale.
    shadows.darken(canvas, 2 * kSupersample, 0.66);

    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSupersample, kSupersample);
        for (const auto &component : scene.components)
            component->paint(p);
        bracket::paint(p, rng);
        // Comes last on the canvas so that specks and fibres lie over parts and bracket as well as
        // the board.
        board::paintDust(p, QRectF(QPointF(0, 0), QSizeF(kPhotoSize)), rng);
    }

    QImage photo = downsample(canvas, kSupersample);
    // Works on the photo at its final size and takes the last random draws, so changes inside it
    // leave the painted scene as it was.
    develop(photo, rng);
    return photo;
}
