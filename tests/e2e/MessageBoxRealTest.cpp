// A message box whose window something outside the program destroys
// (xdotool's windowclose, as a desktop's kill tool does) ends as if
// cancelled, and the program goes on: File > Exit and the window manager's
// close (its close box, or Alt+F4 where it binds that key) still close the
// main window. Runs on a host of the main window with a box up. Beneath it,
// the window system's word of the destruction is acted on before the events
// after it: the focus the window manager then gives the main window would
// otherwise go to the box that Qt still takes for shown, and be lost.

#include "QtPrinters.h"
#include "RealSession.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include "WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <xcb/xcb.h>

namespace {

struct CloseRow {
    std::string Name;
    std::function<void(const QString& MainWindow)> Close;
};

void PrintTo(const CloseRow& Row, std::ostream* os) { *os << Row.Name; }

void PressKeys(const QString& MainWindow, const QStringList& Keys)
{
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), MainWindow});
    for (const QString& key : Keys) {
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
        QThread::msleep(300);
    }
}

class DestroyedBoxTest : public ::testing::TestWithParam<CloseRow> {};

TEST_P(DestroyedBoxTest, EndsAsCancelledAndTheMainWindowStillCloses)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(END_HOST_EXE), {QStringLiteral("box")});
    ASSERT_TRUE(host.waitForStarted(10000));
    ASSERT_TRUE(BecomesShown(QStringLiteral("Box")));
    const QString box = VisibleWindows(TitlePattern(QStringLiteral("Box"))).front();
    ASSERT_EQ(RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), box}), 0);

    QByteArray answered;
    ASSERT_TRUE(PollUntil(10000, [&] {
        host.waitForReadyRead(0);
        answered += host.readAllStandardOutput();
        return answered.contains('\n');
    })) << "the box never ended";
    EXPECT_EQ(answered, "answered 2\n"); // IDCANCEL

    const QString main = VisibleWindows(TitlePattern(QStringLiteral("Setup"))).value(0);
    ASSERT_FALSE(main.isEmpty());
    GetParam().Close(main);
    ASSERT_TRUE(host.waitForFinished(20000)) << "the main window did not close";
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyedBoxTest,
                         ::testing::Values(CloseRow{"CloseBox", [](const QString& main) { CloseByItsFrame(main); }},
                                           CloseRow{"FileExit",
                                                    [](const QString& main) {
                                                        PressKeys(main, {QStringLiteral("alt+f"), QStringLiteral("e")});
                                                    }}),
                         RowName());

// Notes, as the event that marks the end of a test comes in, whether the
// destruction had been acted on by then.
class MarkWatch : public QAbstractNativeEventFilter {
public:
    MarkWatch(xcb_atom_t Mark, const bool& Reported)
        : FMark(Mark)
        , FReported(Reported)
    {
    }
    bool nativeEventFilter(const QByteArray&, void* Message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(Message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && event->atom == FMark)
            ReportedByThen = FReported;
        return false;
    }
    std::optional<bool> ReportedByThen;

private:
    xcb_atom_t FMark;
    const bool& FReported;
};

// Another client destroys one window and then marks another, in one go:
// the destruction is reported before the mark is seen.
TEST(DestroyedWindowTest, IsReportedBeforeTheEventsAfterIt)
{
    QWidget doomed, other;
    doomed.show();
    other.show();
    ASSERT_TRUE(PollUntil(10000, [&] {
        QApplication::processEvents();
        return doomed.windowHandle()->isExposed() && other.windowHandle()->isExposed();
    }));
    bool reported = false;
    WindowManager::WatchDestruction(doomed.windowHandle(), &doomed, [&reported] { reported = true; });

    xcb_connection_t* outside = xcb_connect(nullptr, nullptr);
    const char name[] = "SETTINGS_TEST_MARK";
    xcb_intern_atom_reply_t* mark = xcb_intern_atom_reply(outside, xcb_intern_atom(outside, false, sizeof name - 1, name), nullptr);
    ASSERT_TRUE(mark);
    MarkWatch watch(mark->atom, reported);
    qApp->installNativeEventFilter(&watch);
    xcb_destroy_window(outside, xcb_window_t(doomed.winId()));
    xcb_change_property(outside, XCB_PROP_MODE_REPLACE, xcb_window_t(other.winId()), mark->atom, XCB_ATOM_STRING, 8, 1, "x");
    xcb_flush(outside);
    free(mark);
    EXPECT_TRUE(PollUntil(10000, [&] {
        QApplication::processEvents();
        return watch.ReportedByThen.has_value();
    })) << "the mark never came";
    EXPECT_EQ(watch.ReportedByThen, true);
    qApp->removeNativeEventFilter(&watch);
    xcb_disconnect(outside);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
