// Drives the real Settings executable on a private X server: the help window
// comes up by itself, centred and showing its text, and closes by its frame;
// screen pixels then show the card photograph centred by the outer-frame
// rule; File > Exit quits with a clean exit.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 532;
// JPEG decoders may legitimately differ by a few levels (IDCT / chroma
// upsampling), so only a gross mismatch counts as "not our photograph".
constexpr double kMaxMeanAbsDiff = 3.0;
// The background is painted, not decoded, so it must be essentially pure white.
constexpr int kWhiteFloor = 250;

bool isWhite(QRgb p)
{
    return qRed(p) >= kWhiteFloor && qGreen(p) >= kWhiteFloor && qBlue(p) >= kWhiteFloor;
}

QString describe(QRgb p)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

bool pollUntil(int timeoutMs, const std::function<bool()>& done)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(150);
    }
}

// Owns every process the test launches so that a failed assertion, which
// returns early, still tears down the X server, the window manager and the app.
class ProcessGuard {
public:
    ProcessGuard() = default;
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;
    ~ProcessGuard()
    {
        // Reverse order: clients must go before the server they talk to.
        for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) {
            QProcess& p = **it;
            if (p.state() == QProcess::NotRunning)
                continue;
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }

    QProcess& add()
    {
        procs_.push_back(std::make_unique<QProcess>());
        return *procs_.back();
    }

private:
    std::vector<std::unique_ptr<QProcess>> procs_;
};

struct ToolResult {
    bool ran = false;
    int exitCode = -1;
    QString out;
};

class XSession {
public:
    explicit XSession(QProcessEnvironment env) : env_(std::move(env)) {}

    ToolResult run(const QString& program, const QStringList& args, int timeoutMs = 10000) const
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(program, args);
        ToolResult r;
        if (!p.waitForStarted(timeoutMs))
            return r;
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished(2000);
            return r;
        }
        r.ran = p.exitStatus() == QProcess::NormalExit;
        r.exitCode = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return r;
    }

    QStringList windowIds(const QStringList& searchArgs) const
    {
        const ToolResult r = run("xdotool", QStringList{"search"} + searchArgs);
        if (!r.ran)
            return {};
        return r.out.split('\n', Qt::SkipEmptyParts);
    }

    const QProcessEnvironment& env() const { return env_; }

private:
    QProcessEnvironment env_;
};

struct FrameGeometry {
    QRect client;  // the application's own X window, in root coordinates
    int extLeft = 0, extRight = 0, extTop = 0, extBottom = 0;
    bool maximised = false;

    QRect outer() const
    {
        return client.adjusted(-extLeft, -extTop, extRight, extBottom);
    }
};

std::optional<int> captureInt(const QString& text, const QString& pattern)
{
    const auto m = QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = m.captured(1).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// xdotool's own geometry queries double-count the title bar under openbox, so
// the client rectangle comes from xwininfo and the decorations from the
// EWMH frame extents the window manager publishes.
std::optional<FrameGeometry> queryGeometry(const XSession& x, const QString& wid)
{
    const ToolResult info = x.run("xwininfo", {"-id", wid});
    const ToolResult ext = x.run("xprop", {"-id", wid, "_NET_FRAME_EXTENTS", "_NET_WM_STATE"});
    if (!info.ran || info.exitCode != 0 || !ext.ran || ext.exitCode != 0)
        return std::nullopt;

    const auto ax = captureInt(info.out, R"(^\s*Absolute upper-left X:\s*(-?\d+))");
    const auto ay = captureInt(info.out, R"(^\s*Absolute upper-left Y:\s*(-?\d+))");
    const auto w = captureInt(info.out, R"(^\s*Width:\s*(\d+))");
    const auto h = captureInt(info.out, R"(^\s*Height:\s*(\d+))");
    const auto m = QRegularExpression(
                       R"(_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+))")
                       .match(ext.out);
    if (!ax || !ay || !w || !h || !m.hasMatch())
        return std::nullopt;

    FrameGeometry g;
    g.client = QRect(*ax, *ay, *w, *h);
    g.extLeft = m.captured(1).toInt();
    g.extRight = m.captured(2).toInt();
    g.extTop = m.captured(3).toInt();
    g.extBottom = m.captured(4).toInt();
    g.maximised = ext.out.contains("_NET_WM_STATE_MAXIMIZED_VERT")
        && ext.out.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    return g;
}

struct Observation {
    QString problem;  // empty when everything matched
    std::optional<FrameGeometry> geometry;
    int clientTop = -1;
    QRect expected;
    double meanAbsDiff = -1;
    QStringList borderFaults;

    QString summary() const
    {
        QString s = problem.isEmpty() ? QStringLiteral("ok") : problem;
        if (geometry) {
            const QRect o = geometry->outer();
            s += QStringLiteral("; client %1,%2 %3x%4; outer %5,%6 %7x%8; maximised=%9")
                     .arg(geometry->client.x()).arg(geometry->client.y())
                     .arg(geometry->client.width()).arg(geometry->client.height())
                     .arg(o.x()).arg(o.y()).arg(o.width()).arg(o.height())
                     .arg(geometry->maximised);
        }
        s += QStringLiteral("; client area top=%1; expected photo at %2,%3; mean |diff|=%4")
                 .arg(clientTop).arg(expected.x()).arg(expected.y()).arg(meanAbsDiff);
        if (!borderFaults.isEmpty())
            s += "; " + borderFaults.join("; ");
        return s;
    }
};

// The client area begins at the first white row after the menu bar; scanning
// a column between the window's left edge and the photograph keeps both the
// menu titles and the photograph out of the way.
int findClientAreaTop(const QImage& shot, int column, int fromY, int toY)
{
    bool sawMenuBar = false;
    for (int y = fromY; y < toY - 2; ++y) {
        const bool white = isWhite(shot.pixel(column, y)) && isWhite(shot.pixel(column, y + 1))
            && isWhite(shot.pixel(column, y + 2));
        if (!white)
            sawMenuBar = true;
        else if (sawMenuBar)
            return y;
        else
            return -1;  // white straight under the title bar: no menu bar
    }
    return -1;
}

Observation observe(const XSession& x, const QString& wid, const QImage& photo,
                    const QString& shotPath)
{
    Observation o;
    o.geometry = queryGeometry(x, wid);
    if (!o.geometry) {
        o.problem = "window geometry or _NET_FRAME_EXTENTS not available";
        return o;
    }
    const FrameGeometry& g = *o.geometry;
    if (!g.maximised) {
        o.problem = "window is not maximised";
        return o;
    }

    const ToolResult grab = x.run("import", {"-window", "root", shotPath}, 20000);
    QImage shot;
    if (!grab.ran || grab.exitCode != 0 || !shot.load(shotPath)) {
        o.problem = "screenshot failed";
        return o;
    }
    shot = shot.convertToFormat(QImage::Format_RGB32);

    const int outerW = g.outer().width();
    const int outerH = g.outer().height();
    const int leftOffset = (outerW - photo.width()) / 2;
    const int topOffset = (outerH - photo.height()) / 2;
    if (leftOffset < 4 || topOffset < 0) {
        o.problem = "window too small to hold the photograph with a margin";
        return o;
    }

    const QRect clientOnScreen = g.client.intersected(shot.rect());
    const int column = g.client.x() + leftOffset / 2;
    o.clientTop = findClientAreaTop(shot, column, clientOnScreen.top(), clientOnScreen.bottom() + 1);
    if (o.clientTop < 0) {
        o.problem = QStringLiteral("no white client area below a menu bar in column %1").arg(column);
        return o;
    }

    o.expected = QRect(g.client.x() + leftOffset, o.clientTop + topOffset,
                       photo.width(), photo.height());
    // One pixel of margin on every side is needed for the background check.
    if (!shot.rect().contains(o.expected.adjusted(-1, -1, 1, 1))) {
        o.problem = "expected photograph rectangle leaves the screen";
        return o;
    }

    long long sum = 0;
    for (int py = 0; py < photo.height(); ++py) {
        const QRgb* want = reinterpret_cast<const QRgb*>(photo.constScanLine(py));
        const QRgb* got = reinterpret_cast<const QRgb*>(shot.constScanLine(o.expected.y() + py))
            + o.expected.x();
        for (int px = 0; px < photo.width(); ++px) {
            sum += std::abs(qRed(want[px]) - qRed(got[px]))
                + std::abs(qGreen(want[px]) - qGreen(got[px]))
                + std::abs(qBlue(want[px]) - qBlue(got[px]));
        }
    }
    o.meanAbsDiff = double(sum) / (double(photo.width()) * photo.height() * 3);

    // A whole line on each side, so a one-pixel shift in any direction shows up.
    const QRect e = o.expected;
    auto checkLine = [&](const char* side, QPoint start, QPoint step, int count) {
        int bad = 0;
        QPoint first;
        for (int i = 0; i < count; ++i) {
            const QPoint p = start + step * i;
            if (!isWhite(shot.pixel(p))) {
                if (bad++ == 0)
                    first = p;
            }
        }
        if (bad > 0) {
            o.borderFaults << QStringLiteral("%1 of %2 pixels %3 of the photo are not white, first at "
                                             "%4,%5 = %6")
                                  .arg(bad).arg(count).arg(side).arg(first.x()).arg(first.y())
                                  .arg(describe(shot.pixel(first)));
        }
    };
    checkLine("left", QPoint(e.left() - 1, e.top()), QPoint(0, 1), e.height());
    checkLine("right", QPoint(e.right() + 1, e.top()), QPoint(0, 1), e.height());
    checkLine("above", QPoint(e.left(), e.top() - 1), QPoint(1, 0), e.width());
    checkLine("below", QPoint(e.left(), e.bottom() + 1), QPoint(1, 0), e.width());

    if (o.meanAbsDiff >= kMaxMeanAbsDiff)
        o.problem = "pixels inside the expected rectangle do not match the photograph";
    else if (!o.borderFaults.isEmpty())
        o.problem = "background around the expected rectangle is not white";
    return o;
}

struct HelpObservation {
    QString problem; // empty when the window shows its text
    std::optional<FrameGeometry> geometry;
};

// The help text lies on its grey ground, dark grey letters on it, in the
// rich-text box below the heading (Top 24 in the client area, 156 high at
// this screen's scale), the scroll bar on its right left out.
HelpObservation observeHelp(const XSession& x, const QString& wid, const QString& shotPath)
{
    HelpObservation o;
    o.geometry = queryGeometry(x, wid);
    if (!o.geometry) {
        o.problem = "help window geometry or _NET_FRAME_EXTENTS not available";
        return o;
    }
    const ToolResult grab = x.run("import", {"-window", "root", shotPath}, 20000);
    QImage shot;
    if (!grab.ran || grab.exitCode != 0 || !shot.load(shotPath)) {
        o.problem = "screenshot failed";
        return o;
    }
    const QRect text = QRect(o.geometry->client.topLeft() + QPoint(0, 24), QSize(o.geometry->client.width(), 156))
                           .adjusted(4, 4, -24, -4)
                           .intersected(shot.rect());
    auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) <= 8 && std::abs(qGreen(p) - g) <= 8 && std::abs(qBlue(p) - b) <= 8;
    };
    int ground = 0, letters = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int px = text.left(); px <= text.right(); ++px) {
            const QRgb p = shot.pixel(px, y);
            ground += near(p, 0xDD, 0xDD, 0xDD);
            letters += near(p, 64, 64, 64);
        }
    const int area = text.width() * text.height();
    if (ground < area / 2)
        o.problem = QStringLiteral("only %1 of %2 pixels of the help text's ground are grey").arg(ground).arg(area);
    else if (letters < 200)
        o.problem = QStringLiteral("only %1 pixels of dark grey letters in the help text").arg(letters);
    return o;
}

TEST(RealWindow, PhotoIsCentredOnOuterFrameAndFileExitQuitsCleanly)
{
    QImage photo(QStringLiteral(SETTINGS_CARD_JPEG));
    ASSERT_FALSE(photo.isNull()) << "cannot decode " << SETTINGS_CARD_JPEG;
    photo = photo.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(photo.width(), kPhotoWidth);
    EXPECT_EQ(photo.height(), kPhotoHeight);

    QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    QDir().mkpath(QStringLiteral(SETTINGS_SHOT_DIR));
    const QString shotPath = QStringLiteral(SETTINGS_SHOT_DIR "/real_window.png");

    ProcessGuard guard;

    // -displayfd lets the server pick a free display itself, which avoids
    // racing other X servers (or parallel runs of this test) for a number.
    QProcess& xvfb = guard.add();
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                        QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                        "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(xvfb.waitForStarted(10000)) << "Xvfb did not start: " << xvfb.errorString().toStdString();
    QByteArray displayNumber;
    ASSERT_TRUE(pollUntil(15000, [&] {
        xvfb.waitForReadyRead(100);
        displayNumber += xvfb.readAllStandardOutput();
        return displayNumber.contains('\n') || xvfb.state() == QProcess::NotRunning;
    })) << "Xvfb never reported its display";
    ASSERT_TRUE(displayNumber.contains('\n')) << "Xvfb exited early";
    const QString display = ":" + QString::fromLatin1(displayNumber.trimmed());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    const XSession x(env);

    QProcess& wm = guard.add();
    wm.setProcessEnvironment(env);
    wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(wm.waitForStarted(10000)) << "openbox did not start";
    ASSERT_TRUE(pollUntil(15000, [&] {
        const ToolResult r = x.run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        return r.ran && r.out.contains("window id");
    })) << "openbox never took over " << display.toStdString();

    QProcess& app = guard.add();
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QStringLiteral(SETTINGS_EXE), {});
    ASSERT_TRUE(app.waitForStarted(10000)) << "cannot start " << SETTINGS_EXE;

    QStringList windows;
    ASSERT_TRUE(pollUntil(20000, [&] {
        windows = x.windowIds({"--onlyvisible", "--name", "^Setup$"});
        return !windows.isEmpty() || app.state() == QProcess::NotRunning;
    })) << "no visible window titled Setup appeared";
    ASSERT_EQ(app.state(), QProcess::Running) << "program exited before showing its window";
    ASSERT_EQ(windows.size(), 1) << "expected exactly one Setup window, got: "
                                 << windows.join(' ').toStdString();
    const QString wid = windows.front();

    // The help window comes up by itself shortly after start-up, in front of
    // the main window and centred on it, grown 1.6 times for this screen.
    const QString helpTitle = QStringLiteral("^Instructions for Settings utility$");
    QStringList helpWindows;
    ASSERT_TRUE(pollUntil(20000, [&] {
        helpWindows = x.windowIds({"--onlyvisible", "--name", helpTitle});
        return !helpWindows.isEmpty();
    })) << "the help window never came up";
    ASSERT_EQ(helpWindows.size(), 1);
    const QString helpShotPath = QStringLiteral(SETTINGS_SHOT_DIR "/help_window.png");
    HelpObservation help;
    pollUntil(30000, [&] {
        help = observeHelp(x, helpWindows.front(), helpShotPath);
        return help.problem.isEmpty();
    });
    SCOPED_TRACE("help screenshot: " + helpShotPath.toStdString());
    ASSERT_TRUE(help.geometry.has_value()) << help.problem.toStdString();
    EXPECT_EQ(help.geometry->client.size(), QSize(488, 221));
    const QPoint offCentre = help.geometry->outer().center() - QPoint(kScreenWidth / 2, kScreenHeight / 2);
    EXPECT_LE(std::abs(offCentre.x()), help.geometry->extLeft + help.geometry->extRight);
    EXPECT_LE(std::abs(offCentre.y()), help.geometry->extTop + help.geometry->extBottom);
    EXPECT_TRUE(help.problem.isEmpty()) << help.problem.toStdString();

    // Closed by its frame, as Enter and Esc would start the tour.
    ASSERT_EQ(x.run("xdotool", {"windowactivate", "--sync", helpWindows.front()}).exitCode, 0);
    ASSERT_EQ(x.run("xdotool", {"key", "alt+F4"}).exitCode, 0);
    ASSERT_TRUE(pollUntil(10000, [&] { return x.windowIds({"--onlyvisible", "--name", helpTitle}).isEmpty(); }))
        << "the help window did not close";

    // The window is mapped before it is maximised and painted, so keep
    // looking until the whole picture is right or time runs out.
    Observation seen;
    pollUntil(30000, [&] {
        seen = observe(x, wid, photo, shotPath);
        return seen.problem.isEmpty();
    });
    SCOPED_TRACE(seen.summary().toStdString());
    SCOPED_TRACE("screenshot: " + shotPath.toStdString());

    ASSERT_TRUE(seen.geometry.has_value()) << seen.problem.toStdString();
    EXPECT_TRUE(seen.geometry->maximised);
    EXPECT_EQ(seen.geometry->outer().size(), QSize(kScreenWidth, kScreenHeight))
        << "a maximised frame on a panel-less screen should cover it";
    ASSERT_GT(seen.clientTop, seen.geometry->client.top()) << "no menu bar above the client area";
    EXPECT_GE(seen.meanAbsDiff, 0.0);
    EXPECT_LT(seen.meanAbsDiff, kMaxMeanAbsDiff);
    EXPECT_TRUE(seen.borderFaults.isEmpty());
    EXPECT_TRUE(seen.problem.isEmpty()) << seen.problem.toStdString();

    // Quit the way a user would: File menu, last entry (Exit), by keyboard.
    ASSERT_EQ(x.run("xdotool", {"windowactivate", "--sync", wid}).exitCode, 0);
    ASSERT_EQ(x.run("xdotool", {"key", "alt+f"}).exitCode, 0);
    const QString pid = QString::number(app.processId());
    ASSERT_TRUE(pollUntil(10000, [&] {
        return x.windowIds({"--onlyvisible", "--pid", pid}).size() >= 2;
    })) << "File menu did not open";
    // Fusion menus wrap, so Up from the first entry lands on the last one.
    ASSERT_EQ(x.run("xdotool", {"key", "Up", "Return"}).exitCode, 0);

    ASSERT_TRUE(app.waitForFinished(15000)) << "program still running after File > Exit";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    // QProcess and the image-format plugins want an application object.
    QCoreApplication qtApp(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
