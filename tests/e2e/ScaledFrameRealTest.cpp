// On a scaled screen (QT_SCALE_FACTOR, 2 unless set) the window manager
// gives a window's frame in the screen's pixels, and the window system layer
// must give it in the program's own, each Factor of the screen's: a frame
// taken as it comes puts every window the program places or centres off by
// the difference.

#include "QtPrinters.h"
#include "RealSession.h"
#include "WindowManager.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>

namespace {

TEST(ScaledFrameRealTest, FrameIsInTheProgramsPixels)
{
    QWindow window;
    window.resize(200, 100);
    window.show();
    std::optional<QMargins> frame;
    ASSERT_TRUE(PollUntil(30000, [&] {
        QCoreApplication::processEvents();
        frame = WindowManager::PublishedFrame(&window);
        return frame && !frame->isNull();
    })) << "the window manager published no frame";

    QString extents;
    RunTool("xprop", {"-id", QString::number(window.winId()), "_NET_FRAME_EXTENTS"}, &extents);
    const auto screen = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
    ASSERT_TRUE(screen.hasMatch()) << extents.toStdString();
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_EQ(window.devicePixelRatio(), factor);
    auto own = [&](int Extent) { return qRound(screen.captured(Extent).toInt() / factor); };
    EXPECT_EQ(*frame, QMargins(own(1), own(3), own(2), own(4))) << extents.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    AskForX11(argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
