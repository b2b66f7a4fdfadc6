#pragma once

#include <QImage>
#include <QString>

// Writes a progressive baseline-Huffman JPEG (YCbCr, 4:2:0) through libjpeg
// directly, so the bytes depend only on the pixels and these settings.
// Returns an empty string on success, else what went wrong.
QString writeProgressiveJpeg(const QImage &image, const QString &path, int quality);
