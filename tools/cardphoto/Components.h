#pragma once

#include "Component.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// 0.1 inch, the grid everything through-hole sits on, in picture pixels.
inline constexpr qreal kPitch = 5.0;

// Dual-in-line package lying along x with its notch to the left, so pin 1 is
// bottom left and numbering runs anticlockwise.
class DipChip : public Component
{
public:
    enum class Rows { Narrow, Wide };

    DipChip(QPointF centre, int pins, Rows rows, QStringList marking, QString designator);

    QPointF pin(int n) const;
    QRectF body() const;

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QPointF m_centre;
    int m_pins;
    Rows m_rows;
    QStringList m_marking;
    QString m_designator;
};

// Axial resistor lying between two holes.
class Resistor : public Component
{
public:
    Resistor(QPointF from, QPointF to, std::array<int, 3> digitsAndMultiplier, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QPointF m_from;
    QPointF m_to;
    std::array<int, 3> m_code;
    QString m_designator;
};

// Dipped ceramic disc standing on its edge, leads 0.1 inch apart.
class CeramicCap : public Component
{
public:
    CeramicCap(QPointF centre, Qt::Orientation axis, QColor dip, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QPointF m_centre;
    Qt::Orientation m_axis;
    QColor m_dip;
    QString m_designator;
};

// Radial aluminium electrolytic seen from above: vented can inside a sleeve.
class ElectrolyticCap : public Component
{
public:
    ElectrolyticCap(QPointF centre, qreal diameter, QColor sleeve, qreal stripeAngle, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QPointF m_centre;
    qreal m_radius;
    QColor m_sleeve;
    qreal m_stripeAngle;
    QString m_designator;
};

// HC-49/U crystal standing upright: a flattened can seen end on.
class Crystal : public Component
{
public:
    Crystal(QPointF centre, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QPointF m_centre;
    QString m_designator;
};

// Single-in-line resistor network standing along x.
class ResistorNetwork : public Component
{
public:
    ResistorNetwork(QPointF pin1, int pins, QColor body, QString marking, QString designator);

    void paintFootprint(QPainter &p) const override;
    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QRectF body() const;

    QPointF m_pin1;
    int m_pins;
    QColor m_body;
    QString m_marking;
    QString m_designator;
};

// The factory's serial-number label.
class Sticker : public Component
{
public:
    Sticker(QRectF area, QString serial, std::uint64_t barcodeSeed);

    void castShadow(ShadowLayer &s) const override;
    void paint(QPainter &p) const override;

private:
    QRectF m_area;
    QString m_serial;
    std::uint64_t m_barcodeSeed;
};
