// Runs the real Settings program on the session's X server and checks every
// pixel of the photograph on the screen once the help window is closed: the
// decoded photograph itself, and inside each of the four highlights its idle
// ring blended over it.

#include "BoardHighlight.h"
#include "Jpeg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <functional>
#include <optional>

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

QImage DecodedPhoto()
{
    QFile file(QStringLiteral(SETTINGS_CARD_JPEG));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TJPEGImage(file.readAll()).Image().convertToFormat(QImage::Format_RGB32);
}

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

bool Matches(const QImage& Shot, QPoint At, const QImage& Patch)
{
    for (int y = 0; y < Patch.height(); ++y)
        for (int x = 0; x < Patch.width(); ++x)
            if (Shot.pixel(At + QPoint(x, y)) != Patch.pixel(x, y))
                return false;
    return true;
}

// Where the photograph's top-left corner lies on the screen, found by a patch
// of it that no highlight covers.
std::optional<QPoint> FindPhoto(const QImage& Shot, const QImage& Photo)
{
    const QRect patchRect(300, 100, 24, 24);
    const QImage patch = Photo.copy(patchRect);
    for (int y = 0; y + patch.height() <= Shot.height(); ++y)
        for (int x = 0; x + patch.width() <= Shot.width(); ++x)
            if (Matches(Shot, {x, y}, patch))
                return QPoint(x, y) - patchRect.topLeft();
    return std::nullopt;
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

bool PollUntil(int TimeoutMs, const std::function<bool()>& Done)
{
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

int RunTool(const QString& Program, const QStringList& Arguments, QString* Output = nullptr)
{
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(20000))
        return -1;
    if (Output)
        *Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QStringList VisibleWindows(const QString& TitlePattern)
{
    QString ids;
    RunTool("xdotool", {"search", "--onlyvisible", "--name", TitlePattern}, &ids);
    return ids.split(u'\n', Qt::SkipEmptyParts);
}

TEST(HighlightRealTest, TheIdleRingsOnScreenAreThePhotographBlendedBeneathThem)
{
    const QImage photo = DecodedPhoto();
    ASSERT_EQ(photo.size(), QSize(600, 532)) << "cannot decode " << SETTINGS_CARD_JPEG;
    const QImage expected = ExpectedBoard(photo);
    QDir().mkpath(QStringLiteral(SETTINGS_SHOT_DIR));
    const QString shotPath = QStringLiteral(SETTINGS_SHOT_DIR "/highlights.png");

    // The pointer stays away from the circles, which it would light.
    ASSERT_EQ(RunTool("xdotool", {"mousemove", "0", "0"}), 0);
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QStringLiteral(SETTINGS_EXE), {});
    ASSERT_TRUE(app.waitForStarted(10000)) << "cannot start " << SETTINGS_EXE;

    // The help window comes up by itself in front of the photograph, after
    // the rings' first paint; closed by its frame, it uncovers them again.
    const QString helpTitle = QStringLiteral("^Instructions for Settings utility$");
    QStringList help;
    ASSERT_TRUE(PollUntil(30000, [&] {
        help = VisibleWindows(helpTitle);
        return !help.isEmpty() || app.state() == QProcess::NotRunning;
    })) << "the help window never came up";
    ASSERT_EQ(app.state(), QProcess::Running) << "the program ended early";
    ASSERT_EQ(RunTool("xdotool", {"windowactivate", "--sync", help.front()}), 0);
    ASSERT_EQ(RunTool("xdotool", {"key", "alt+F4"}), 0);
    ASSERT_TRUE(PollUntil(10000, [&] { return VisibleWindows(helpTitle).isEmpty(); })) << "the help window stayed";

    Comparison seen;
    PollUntil(30000, [&] {
        QImage shot;
        if (RunTool("import", {"-window", "root", shotPath}) != 0 || !shot.load(shotPath))
            return false;
        seen = Compare(shot.convertToFormat(QImage::Format_RGB32), expected, photo);
        return seen.Differences == 0 || app.state() == QProcess::NotRunning;
    });
    SCOPED_TRACE("screenshot: " + shotPath.toStdString());
    ASSERT_EQ(app.state(), QProcess::Running) << "the program ended early";
    ASSERT_TRUE(seen.Origin) << "the photograph is not on the screen";
    EXPECT_EQ(seen.Differences, 0) << seen.FirstDifference.toStdString();

    app.terminate();
    if (!app.waitForFinished(10000))
        app.kill();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
