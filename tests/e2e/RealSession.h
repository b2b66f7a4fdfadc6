#pragma once
// What the real-window tests share: the X tools they drive the session
// with, the windows they look for, the screenshots they take and the card
// photograph they find in them.

#include "Jpeg.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>
#include <utility>

// On the photograph: the middles of the base-address and interrupt-level
// circles.
inline const QPoint BaseCircle(102, 38), IRQCircle(184, 364);

inline bool PollUntil(int TimeoutMs, const std::function<bool()>& Done)
{
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

inline int RunTool(const QString& Program, const QStringList& Arguments, QString* Output = nullptr)
{
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(20000))
        return -1;
    if (Output)
        *Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

inline QStringList VisibleWindows(const QString& TitlePattern)
{
    QString ids;
    RunTool("xdotool", {"search", "--onlyvisible", "--name", TitlePattern}, &ids);
    return ids.split(u'\n', Qt::SkipEmptyParts);
}

// A window's own area and its outer frame, on the screen.
struct WindowPlace {
    QRect Client, Outer;
};

// The window's own area from xwininfo, the frame around it from the extents
// the window manager publishes.
inline std::optional<WindowPlace> PlaceOf(const QString& Window)
{
    QString info, extents;
    if (RunTool("xwininfo", {"-id", Window}, &info) != 0
        || RunTool("xprop", {"-id", Window, "_NET_FRAME_EXTENTS"}, &extents) != 0)
        return std::nullopt;
    auto field = [&](const char* Name) {
        const auto match = QRegularExpression(QStringLiteral(R"(^\s*%1:\s*(-?\d+))").arg(QLatin1String(Name)),
                                              QRegularExpression::MultilineOption)
                               .match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const auto frame = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
    if (!frame.hasMatch())
        return std::nullopt;
    WindowPlace place;
    place.Client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    place.Outer = place.Client.adjusted(-frame.captured(1).toInt(), -frame.captured(3).toInt(), frame.captured(2).toInt(),
                                        frame.captured(4).toInt());
    return place;
}

inline QString TitlePattern(const QString& Title) { return u'^' + QRegularExpression::escape(Title) + u'$'; }

inline bool IsShown(const QString& Title) { return !VisibleWindows(TitlePattern(Title)).isEmpty(); }

inline bool BecomesShown(const QString& Title)
{
    return PollUntil(10000, [&] { return IsShown(Title); });
}

// Where the window stands once the window manager and the program have
// finished placing it: unchanged for half a second. A window whose frame
// came late is put right by the program only once the window manager shows
// it, which a busy window manager does some reads later.
inline std::optional<WindowPlace> SettledPlace(const QString& Title)
{
    std::optional<WindowPlace> last;
    QElapsedTimer unchanged;
    PollUntil(8000, [&] {
        const QStringList windows = VisibleWindows(TitlePattern(Title));
        const std::optional<WindowPlace> now = windows.isEmpty() ? std::nullopt : PlaceOf(windows.front());
        const bool same = now && last && now->Client == last->Client && now->Outer == last->Outer;
        last = now;
        if (!same)
            unchanged.start();
        return same && unchanged.elapsed() >= 500;
    });
    return last;
}

inline void MovePointer(QPoint Screen)
{
    RunTool("xdotool", {"mousemove", QString::number(Screen.x()), QString::number(Screen.y())});
}

inline void ClickAt(QPoint Screen)
{
    MovePointer(Screen);
    RunTool("xdotool", {"click", "1"});
}

// The whole X screen, all its monitors.
inline QSize ScreenSize()
{
    QString root;
    RunTool("xwininfo", {"-root"}, &root);
    const auto match = QRegularExpression(R"(Width: (\d+)\s+Height: (\d+))").match(root);
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

// The part of the screen windows may cover, as the window manager publishes
// it; all of it where the window manager publishes none (KWin).
inline QRect WorkArea()
{
    QString area;
    RunTool("xprop", {"-root", "_NET_WORKAREA"}, &area);
    const auto match = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(area);
    if (!match.hasMatch())
        return {QPoint(0, 0), ScreenSize()};
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

// A rootless X server (XWayland) keeps no picture of its root window, so
// there the screen is put together from the windows on it, the lowest
// first; xwininfo lists them the highest first. The window manager's and
// the toolkit's tiny helper windows are left out.
inline QImage ScreenOfWindows(const QString& Path)
{
    QString tree;
    RunTool("xwininfo", {"-root", "-children"}, &tree);
    const QRegularExpression child(R"(^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)",
                                   QRegularExpression::MultilineOption);
    QList<QRegularExpressionMatch> windows;
    for (auto match = child.globalMatch(tree); match.hasNext();)
        windows.prepend(match.next());
    QImage screen(ScreenSize(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    for (const QRegularExpressionMatch& window : windows) {
        QImage image;
        if (window.captured(2).toInt() > 16 && window.captured(3).toInt() > 16
            && RunTool("import", {"-window", window.captured(1), Path}) == 0 && image.load(Path))
            painter.drawImage(QPoint(window.captured(4).toInt(), window.captured(5).toInt()), image);
    }
    painter.end();
    screen.save(Path);
    return screen;
}

// The whole screen, also kept in Path for a person to look at.
inline QImage Screenshot(const QString& Path)
{
    QImage shot;
    if (RunTool("import", {"-window", "root", Path}) != 0 || !shot.load(Path))
        return ScreenOfWindows(Path);
    return shot.convertToFormat(QImage::Format_RGB32);
}

inline QImage DecodedPhoto()
{
    QFile file(QStringLiteral(SETTINGS_CARD_JPEG));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TJPEGImage(file.readAll()).Image().convertToFormat(QImage::Format_RGB32);
}

inline bool Matches(const QImage& Shot, QPoint At, const QImage& Patch)
{
    for (int y = 0; y < Patch.height(); ++y)
        for (int x = 0; x < Patch.width(); ++x)
            if (Shot.pixel(At + QPoint(x, y)) != Patch.pixel(x, y))
                return false;
    return true;
}

// Where the photograph's top-left corner lies on the screen, found by a patch
// of it that no highlight covers.
inline std::optional<QPoint> FindPhoto(const QImage& Shot, const QImage& Photo)
{
    const QRect patchRect(300, 100, 24, 24);
    const QImage patch = Photo.copy(patchRect);
    for (int y = 0; y + patch.height() <= Shot.height(); ++y)
        for (int x = 0; x + patch.width() <= Shot.width(); ++x)
            if (Matches(Shot, {x, y}, patch))
                return QPoint(x, y) - patchRect.topLeft();
    return std::nullopt;
}

// Where the photograph's top-left corner lies on the screen once the
// program shows it; the last screenshot looked at is kept in ShotPath.
inline std::optional<QPoint> PhotoOnScreen(const QString& ShotPath)
{
    const QImage photo = DecodedPhoto();
    std::optional<QPoint> place;
    if (!photo.isNull())
        PollUntil(20000, [&] {
            place = FindPhoto(Screenshot(ShotPath), photo);
            return place.has_value();
        });
    return place;
}

inline const QString HelpTitle = QStringLiteral("Instructions for Settings utility");

// Starts the program with the pointer away from the circles, which it would
// light, and waits for the help window that comes up by itself. Says what
// went wrong, if anything.
inline QString StartUntilHelp(QProcess& App)
{
    if (RunTool("xdotool", {"mousemove", "0", "0"}) != 0)
        return QStringLiteral("cannot move the pointer");
    App.setProcessChannelMode(QProcess::ForwardedChannels);
    App.start(QStringLiteral(SETTINGS_EXE), {});
    if (!App.waitForStarted(10000))
        return QStringLiteral("cannot start " SETTINGS_EXE);
    bool shown = false;
    PollUntil(30000, [&] {
        shown = IsShown(HelpTitle);
        return shown || App.state() == QProcess::NotRunning;
    });
    if (App.state() != QProcess::Running)
        return QStringLiteral("the program ended early");
    if (!shown)
        return QStringLiteral("the help window never came up");
    return {};
}

// Closes the window as its close box does, by asking the window manager
// (_NET_CLOSE_WINDOW): a key such as Alt+F4 is bound differently on each
// desktop.
inline bool CloseByItsFrame(const QString& Window)
{
    return RunTool("wmctrl", {"-i", "-c", Window}) == 0;
}

// Starts the program as above and closes the help window by its frame.
inline QString StartAndCloseHelp(QProcess& App)
{
    if (const QString failure = StartUntilHelp(App); !failure.isEmpty())
        return failure;
    const QStringList help = VisibleWindows(TitlePattern(HelpTitle));
    if (help.isEmpty() || !CloseByItsFrame(help.front()) || !PollUntil(10000, [&] { return !IsShown(HelpTitle); }))
        return QStringLiteral("the help window stayed");
    return {};
}

inline void Stop(QProcess& App)
{
    App.terminate();
    if (!App.waitForFinished(10000))
        App.kill();
}
