#pragma once

class QPainter;
class ShadowLayer;

// Components are painted in three passes so that soft shade can fall on the
// board and the flat things on it, but never across another component's top.
class Component
{
public:
    virtual ~Component() = default;

    // Things flat on the board: pads, silk outlines, designators.
    virtual void paintFootprint(QPainter &) const {}
    virtual void castShadow(ShadowLayer &) const {}
    virtual void paint(QPainter &p) const = 0;
};
