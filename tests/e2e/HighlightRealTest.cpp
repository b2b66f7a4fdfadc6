// Runs the real Settings program on the session's X server and checks every
// pixel of the photograph on the screen once the help window is closed: the
// decoded photograph itself, and inside each of the four highlights its idle
// ring blended over it.

#include "BoardHighlight.h"
#include "RealSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

namespace {

struct LaidOutHighlight {
    const char* Name;
    QRect Bounds; // on the photograph
};

// The main window's layout puts these htSettings highlights on BoardImage1.
const LaidOutHighlight Highlights[] = {
    {"Base", {56, 19, 92, 39}},
    {"IRQ", {152, 351, 65, 27}},
    {"IEnable", {201, 277, 42, 17}},
    {"WaitSlot8Highlight", {226, 350, 25, 26}},
};

// The photograph as the window should show it: each highlight's idle look
// over the pixels beneath.
QImage ExpectedBoard(const QImage& Photo)
{
    QImage board = Photo;
    for (const LaidOutHighlight& h : Highlights) {
        TBitmap look(Photo.copy(h.Bounds));
        TBoardHighlight::BlendRing(look, h.Bounds.width() - 1, h.Bounds.height() - 1, 0.5f, clYellow, false);
        for (int y = 0; y < h.Bounds.height(); ++y)
            for (int x = 0; x < h.Bounds.width(); ++x)
                board.setPixel(h.Bounds.topLeft() + QPoint(x, y), look.Image().pixel(x, y));
    }
    return board;
}

struct Comparison {
    std::optional<QPoint> Origin;
    int Differences = -1;
    QString FirstDifference;
};

Comparison Compare(const QImage& Shot, const QImage& Expected, const QImage& Photo)
{
    Comparison c;
    c.Origin = FindPhoto(Shot, Photo);
    if (!c.Origin || !Shot.rect().contains(QRect(*c.Origin, Expected.size())))
        return c;
    c.Differences = 0;
    for (int y = 0; y < Expected.height(); ++y)
        for (int x = 0; x < Expected.width(); ++x) {
            const QRgb got = Shot.pixel(*c.Origin + QPoint(x, y)), want = Expected.pixel(x, y);
            if (got == want)
                continue;
            if (c.Differences++ == 0)
                c.FirstDifference = QStringLiteral("at %1,%2 of the photograph: shown %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(QString::number(got & 0xFFFFFF, 16), QString::number(want & 0xFFFFFF, 16));
        }
    return c;
}

TEST(HighlightRealTest, TheIdleRingsOnScreenAreThePhotographBlendedBeneathThem)
{
    const QImage photo = DecodedPhoto();
    ASSERT_EQ(photo.size(), QSize(600, 532)) << "cannot decode " << SETTINGS_CARD_JPEG;
    const QImage expected = ExpectedBoard(photo);
    QDir().mkpath(QStringLiteral(SETTINGS_SHOT_DIR));
    const QString shotPath = QStringLiteral(SETTINGS_SHOT_DIR "/highlights.png");

    QProcess app;
    const QString failure = StartAndCloseHelp(app);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    Comparison seen;
    PollUntil(30000, [&] {
        const QImage shot = Screenshot(shotPath);
        if (shot.isNull())
            return false;
        seen = Compare(shot, expected, photo);
        return seen.Differences == 0 || app.state() == QProcess::NotRunning;
    });
    SCOPED_TRACE("screenshot: " + shotPath.toStdString());
    ASSERT_EQ(app.state(), QProcess::Running) << "the program ended early";
    ASSERT_TRUE(seen.Origin) << "the photograph is not on the screen";
    EXPECT_EQ(seen.Differences, 0) << seen.FirstDifference.toStdString();

    Stop(app);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
