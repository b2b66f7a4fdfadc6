#include "Silk.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace silk {

namespace {

// Outlines are taken at a large size and scaled down, so that hinting never
// bends the glyphs of print that ends up only a few pixels tall.
constexpr int kMasterPixelSize = 200;

QFont masterFont(const Font &font)
{
    QFont f(font.family);
    f.setPixelSize(kMasterPixelSize);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace

QPainterPath textPath(const QString &text, qreal capHeight, const Font &font)
{
    const QFont f = masterFont(font);
    QPainterPath path;
    path.addText(0, 0, f, text);
    const qreal scale = capHeight / QFontMetricsF(f).capHeight();
    return QTransform::fromScale(scale * font.stretch, scale).map(path);
}

void print(QPainter &p, const QString &text, QPointF at, qreal capHeight, Align align,
           qreal angle, const Font &font, const QColor &colour)
{
    const QPainterPath path = textPath(text, capHeight, font);
    const QRectF box = path.boundingRect();
    const qreal shift = align == Align::Left     ? -box.left()
                        : align == Align::Centre ? -box.center().x()
                                                 : -box.right();
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.translate(shift, 0);
    // Screen ink spreads a little past the stencil, which softens small print.
    QColor bleed = colour;
    bleed.setAlphaF(colour.alphaF() * 0.35);
    p.setPen(QPen(bleed, capHeight * 0.06));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void outline(QPainter &p, const QPainterPath &shape, qreal width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(shape);
    p.restore();
}

} // namespace silk
