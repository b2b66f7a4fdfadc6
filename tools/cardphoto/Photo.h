#pragma once

#include <QImage>
#include <QPainterPath>

class Rng;

// Collects the shade thrown by raised components so it can be softened as a whole
// and laid on the board before the components themselves are painted over it.
class ShadowLayer
{
public:
    ShadowLayer(QSize pixels, qreal scale);

    // A component of this height shades the prism its footprint sweeps away from the light.
    void cast(const QPainterPath &footprint, qreal height);
    // Softens the collected shade and darkens `target` beneath it.
    void darken(QImage &target, int blurRadius, qreal strength) const;

private:
    QImage m_coverage;
    qreal m_scale;
};

// Averages factor x factor blocks: the supersampled canvas becomes the photo.
QImage downsample(const QImage &source, int factor);

// What the lens and sensor add: light falling off across the board, a broad
// sheen on the glossy mask, vignetting and grain.
void develop(QImage &photo, Rng &rng);
