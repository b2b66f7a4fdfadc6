#pragma once

#include "Component.h"

#include <QPointF>
#include <QRectF>

class Rng;

namespace edge {

inline constexpr int kLongRow = 31;   // the original eight-bit fingers, nearer the bracket
inline constexpr int kShortRow = 18;  // the sixteen-bit extension beyond the key

// Top of the finger, where its trace leaves it; indices count from the left.
QPointF longRowFinger(int i);
QPointF shortRowFinger(int i);

void paintFingers(QPainter &p, Rng &rng);

} // namespace edge

// Right-angle DB-37 socket whose shell pokes through the bracket.
class DSub : public Component
{
public:
    DSub();

    static constexpr int kTails = 37;
    // Solder tail i: 0..18 in the outer row, 19..36 in the inner, top to bottom.
    QPointF tail(int i) const;

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;
};

namespace bracket {

void castShadow(ShadowLayer &s);
void paint(QPainter &p, Rng &rng);

} // namespace bracket
