// A message box whose window something outside the program destroys
// (xdotool's windowclose, as a desktop's kill tool does) ends as if
// cancelled, and the program goes on: File > Exit and the window manager's
// close (its close box, or Alt+F4 where it binds that key) still close the
// main window. Runs on a host of the main window with a box up.

#include "QtPrinters.h"
#include "RealSession.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
