#pragma once
// A JPEG photograph, decoded with libjpeg into a 32-bit image when loaded.

#include "Graphics.h"

class TJPEGImage : public TGraphic {
    Q_OBJECT
public:
    // Raises EInvalidGraphic for data that is not a complete JPEG stream.
    explicit TJPEGImage(const QByteArray& Data);

    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    bool Progressive() const { return FProgressive; }
    int Components() const { return FComponents; }
    const QImage& Image() const { return FImage; }

    void Draw(QPainter& Painter, const QRect& Target) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    TJPEGImage() = default;

    // The compressed bytes are not kept: nothing reads them again, and the
    // decoded image is all a paint needs.
    QImage FImage;
    bool FProgressive = false;
    int FComponents = 0;
};
