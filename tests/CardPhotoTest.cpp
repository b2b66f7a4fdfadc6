// The main window rings areas of the card photograph at fixed pixel
// positions, so the picture must show the card where the layout expects it.

#include "Jpeg.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

namespace {

struct MeanColour {
    double Red = 0, Green = 0, Blue = 0;
};

MeanColour Mean(const QImage& image, const QRect& area)
{
    MeanColour m;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            m.Red += qRed(p);
            m.Green += qGreen(p);
            m.Blue += qBlue(p);
        }
    const double n = double(area.width()) * area.height();
    return {m.Red / n, m.Green / n, m.Blue / n};
}

TEST(CardPhotoTest, ShowsAGreenBoardWithGoldFingersAlongTheBottom)
{
    const TJPEGImage photo(CardPhotoBytes());
    // Bare solder mask between the jumpers and the edge connector.
    const MeanColour mask = Mean(photo.Image(), QRect(60, 330, 40, 20));
    EXPECT_GT(mask.Green, mask.Red + 20);
    EXPECT_GT(mask.Green, mask.Blue + 20);
    // The finger row below the board edge: gold is red and green over blue.
    const MeanColour fingers = Mean(photo.Image(), QRect(290, 505, 120, 12));
    EXPECT_GT(fingers.Red, fingers.Blue + 40);
    EXPECT_GT(fingers.Green, fingers.Blue + 25);
}

} // namespace
