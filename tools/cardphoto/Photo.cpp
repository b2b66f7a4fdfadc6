/*
 * Builds soft shadows and turns the oversized canvas into the finished photo. Each cast adds a
 * swept silhouette to one shared coverage mask, and darken blurs a copy of that mask and dims the
 * target through it, so casts made after darken do not show. Downsample then averages blocks of
 * pixels, and develop adds lighting and noise in place. Both darken and develop treat scan lines
 * as 32-bit pixels, so their images must have such a format.
 */
#include "Photo.h"

#include "Materials.h"
#include "Rng.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shadows lengthen with height; this is how far (in pixels, per pixel of
// height) the lamp's low angle throws them.
constexpr qreal kThrow = 0.7;

void boxBlurRows(std::vector<float> &v, int w, int h, int r)
{
    // Results go to a separate row because the running sum still needs the original samples to the
    // left.
    std::vector<float> row(w);
    for (int y = 0; y < h; ++y) {
        float *line = v.data() + std::size_t(y) * w;
        double sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += line[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            row[x] = float(sum / (2 * r + 1));
            // Slides the window by one sample instead of summing it again, so the cost does not
            // grow with r. Past the ends the edge sample repeats: with r = 1, the row 0 0 3 0
            // becomes 0 1 1 1.
            sum += line[std::min(x + r + 1, w - 1)] - line[std::max(x - r, 0)];
        }
        std::copy(row.begin(), row.end(), line);
    }
}

void transpose(std::vector<float> &v, int w, int h)
{
    std::vector<float> t(v.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[std::size_t(x) * h + y] = v[std::size_t(y) * w + x];
    v.swap(t);
}

// Three box passes each way approximate a Gaussian closely enough for penumbrae.
void gaussianish(std::vector<float> &v, int w, int h, int r)
{
    for (int pass = 0; pass < 3; ++pass)
        boxBlurRows(v, w, h, r);
    // Turning the image lets the row blur handle columns too. Width and height swap until the
    // second transpose, hence the reversed arguments.
    transpose(v, w, h);
    for (int pass = 0; pass < 3; ++pass)
        boxBlurRows(v, h, w, r);
    transpose(v, h, w);
}

} // namespace

ShadowLayer::ShadowLayer(QSize pixels, qreal scale)
    : m_coverage(pixels, QImage::Format_Alpha8), m_scale(scale)
{
    // QImage leaves new pixels uninitialised, and the mask must start empty.
    m_coverage.fill(0);
}

void ShadowLayer::cast(const QPainterPath &footprint, qreal height)
{
    QPainter p(&m_coverage);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_scale, m_scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF away = -kTowardLight * (height * kThrow);
    // Enough copies that neighbours lie at most one mask pixel apart, so the sweep has no gaps:
    // height 12 at scale 4 moves 33.6 pixels and takes 34 steps. The minimum of 1 avoids dividing
    // by zero at height 0. The brush is opaque, so overlapping copies or components do not deepen
    // the shade.
    const int steps = std::max(1, int(std::ceil(height * kThrow * m_scale)));
    for (int i = 0; i <= steps; ++i)
        p.drawPath(footprint.translated(away * (qreal(i) / steps)));
}

void ShadowLayer::darken(QImage &target, int blurRadius, qreal strength) const
{
    // The mask's size drives the loops, so target must be at least as large.
    const int w = m_coverage.width();
    const int h = m_coverage.height();
    std::vector<float> shade(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *line = m_coverage.constScanLine(y);
        for (int x = 0; x < w; ++x)
            shade[std::size_t(y) * w + x] = line[x] / 255.0f;
    }
    gaussianish(shade, w, h, blurRadius);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float s = shade[std::size_t(y) * w + x] * float(strength);
            if (s <= 0.0f)
                continue;
            // Shade is lit by the bluish sky of the room rather than the lamp.
            const QRgb c = line[x];
            // Red loses most and blue least: a grey of 200 at s = 0.5 becomes 96, 100, 110. Under
            // full shade red stays above zero only while strength is below about 0.96.
            line[x] = qRgba(int(qRed(c) * (1.0f - s * 1.04f) + 0.5f),
                            int(qGreen(c) * (1.0f - s) + 0.5f),
                            int(qBlue(c) * (1.0f - s * 0.9f) + 0.5f), qAlpha(c));
        }
    }
}

QImage downsample(const QImage &source, int factor)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // Integer division drops leftover columns and rows: a width of 1003 at factor 4 gives 250, and
    // the last 3 columns are ignored.
    QImage out(src.width() / factor, src.height() / factor, QImage::Format_RGB32);
    const int n = factor * factor;
    for (int y = 0; y < out.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb c = s[x * factor + dx];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            dst[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return out;
}

void develop(QImage &photo, Rng &rng)
{
    const double w = photo.width();
    const double h = photo.height();
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double nx = x / w;
            const double ny = y / h;
            // Runs from 1.07 at the top left, nearest the lamp, down to 0.90 at the bottom right.
            const double falloff = 1.07 - 0.17 * (0.62 * nx + 0.38 * ny);
            const double dx = nx - 0.5;
            // Scaling by h / w measures both axes in image widths, which keeps the vignette
            // circular on a photo that is not square.
            const double dy = (ny - 0.5) * h / w;
            const double r2 = (dx * dx + dy * dy) / 0.4;
            // Leaves the centre at 1.0 and falls to 0.70 where r2 reaches 1.
            const double vignette = 1.0 - 0.30 * r2 * (0.6 + 0.4 * r2);
            const double sx = (nx - 0.30) / 0.28;
            const double sy = (ny - 0.22) / 0.24;
            // Adds up to 13 levels, peaking 30% across and 22% down the picture.
            const double sheen = 13.0 * std::exp(-0.5 * (sx * sx + sy * sy));
            const double gain = falloff * vignette;
            // Shared by the three channels, so it varies brightness; the smaller draw inside the
            // lambda differs per channel and adds faint colour noise.
            const double grain = rng.normal() * 1.9;
            const QRgb c = line[x];
            auto develop = [&](int v, double tint) {
                // Noise is added after the gain, so the darker corners stay as grainy as the
                // middle.
                const double out = (v * tint + sheen) * gain + grain + rng.normal() * 0.8;
                return std::clamp(int(std::lround(out)), 0, 255);
            };
            line[x] = qRgb(develop(qRed(c), 1.025), develop(qGreen(c), 1.0), develop(qBlue(c), 0.965));
        }
    }
}
