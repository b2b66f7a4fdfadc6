#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

namespace silk {

inline const QColor kInk{234, 232, 214};

struct Font
{
    QString family = QStringLiteral("Liberation Sans Narrow");
    bool bold = true;  // silk strokes are heavy; hairlines vanish at this size
    qreal stretch = 1.0;
};

enum class Align { Left, Centre, Right };

// Outline of a text whose capitals are capHeight tall, baseline at y = 0.
QPainterPath textPath(const QString &text, qreal capHeight, const Font &font = {});

// Prints text with its baseline through `at`; angle turns it about that point.
void print(QPainter &p, const QString &text, QPointF at, qreal capHeight,
           Align align = Align::Left, qreal angle = 0.0, const Font &font = {},
           const QColor &colour = kInk);

// A screen-printed line drawing, such as a component outline.
void outline(QPainter &p, const QPainterPath &shape, qreal width = 0.6);

} // namespace silk
