// Decoding photographs: the embedded card photograph, and damaged data that
// must raise a clear error and leave the picture as it was.

#include "BoardImage.h"
#include "Exceptions.h"
#include "Jpeg.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

namespace {

TEST(JpegTest, EmbeddedPhotographIsAProgressive600By532ColourPicture)
{
    const TJPEGImage photo(CardPhotoBytes());
    EXPECT_EQ(photo.Width(), 600);
    EXPECT_EQ(photo.Height(), 532);
    EXPECT_EQ(photo.Components(), 3);
    EXPECT_TRUE(photo.Progressive());
    // Decoded straight into opaque 32-bit pixels.
    EXPECT_EQ(photo.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(qAlpha(photo.Image().pixel(300, 266)), 255);
}

QByteArray WithSize(QByteArray data, quint16 width, quint16 height)
{
    // The frame header (SOF0 to SOF2) holds the height, then the width.
    for (int i = 0; i + 9 < data.size(); ++i) {
        const auto marker = quint8(data[i + 1]);
        if (quint8(data[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            data[i + 5] = char(height >> 8);
            data[i + 6] = char(height & 0xFF);
            data[i + 7] = char(width >> 8);
            data[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return data;
}

struct Damage {
    const char* Name;
    QByteArray (*Make)(const QByteArray& good);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.Name; }

class DamagedJpegTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJpegTest, RaisesAClearErrorAndLeavesThePictureUnchanged)
{
    const QByteArray bad = GetParam().Make(CardPhotoBytes());
    try {
        TJPEGImage image(bad);
        FAIL() << "decoded damaged data";
    } catch (const EInvalidGraphic& e) {
        EXPECT_TRUE(e.Message().startsWith("The picture is not a valid JPEG image")) << e.Message().toStdString();
    }
    TCustomPanel parent(nullptr);
    TBoardImage board(&parent);
    board.SetParent(&parent);
    board.SetColor(clBlue);
    board.SetStretch(true);
    EXPECT_THROW(board.Picture()->LoadFromData(QStringLiteral("TJPEGImage"), bad), EInvalidGraphic);
    EXPECT_EQ(board.Picture()->Graphic(), nullptr);
    EXPECT_EQ(board.PaintToImage().pixel(5, 5), qRgb(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedJpegTest,
    ::testing::Values(Damage{"Empty", [](const QByteArray&) { return QByteArray(); }},
                      Damage{"NotAJpeg", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n0000", 12); }},
                      Damage{"HeaderOnly", [](const QByteArray& good) { return good.left(200); }},
                      Damage{"TruncatedHalfway", [](const QByteArray& good) { return good.left(good.size() / 2); }},
                      Damage{"MissingLastBytes", [](const QByteArray& good) { return good.left(good.size() - 2); }},
                      Damage{"ScrambledScans",
                             [](const QByteArray& good) {
                                 QByteArray bad = good;
                                 for (int i = bad.size() / 3; i < bad.size() - 2; i += 7)
                                     bad[i] = char(0xFF);
                                 return bad;
                             }},
                      Damage{"HugeFrame", [](const QByteArray& good) { return WithSize(good, 60000, 60000); }}),
    RowName());

} // namespace
