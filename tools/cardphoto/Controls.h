#pragma once

#include "Component.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>

// Eight-way DIP switch lying along x, rockers up for ON.
class DipSwitch : public Component
{
public:
    DipSwitch(QRectF body, std::array<bool, 8> on, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    qreal rockerX(int i) const;

    QRectF m_body;
    std::array<bool, 8> m_on;
    QString m_designator;
};

// Single-row pin header on the 0.1 inch grid, optionally with a shorting cap
// over the pins starting at `capAt` (0-based).
class PinHeader : public Component
{
public:
    PinHeader(QPointF pin1, int pins, Qt::Orientation run, int capAt = -1);

    QPointF pin(int i) const;

    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QRectF housing() const;
    QRectF cap() const;

    QPointF m_pin1;
    int m_pins;
    Qt::Orientation m_run;
    int m_capAt;
};
