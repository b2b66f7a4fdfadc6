// The form geometry table under a real window manager, whose frames differ
// from the offscreen platform's and arrive only after the window is mapped.

#include "Application.h"
#include "FormGeometryCheck.h"
#include "RowNames.h"
#include "WindowSystem.h"

namespace {

class FormGeometryRealTest : public ::testing::TestWithParam<FormGeometryCase> {};

TEST_P(FormGeometryRealTest, SizesSetBeforeTheFirstShowHoldOnceFramed) { CheckFormGeometry(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometryRealTest, ::testing::ValuesIn(FormGeometryCases),
                         RowName());

class FormPlacementRealTest : public ::testing::TestWithParam<FormPlacementCase> {};

TEST_P(FormPlacementRealTest, AWindowShownAgainStandsWhereItStoodOrWasMoved) { CheckFormPlacement(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, FormPlacementRealTest, ::testing::ValuesIn(FormPlacementCases), RowName());

// A window the window manager places, shown at once and only then fitted
// to its controls, as the installed-cards window is: the window manager's
// place holds, its frame all on the screen.
TEST(WindowManagerPlacementRealTest, AWindowFittedRightAfterItsShowKeepsItsFrameOnTheScreen)
{
    TForm form(nullptr);
    form.SetFormStyle(fsStayOnTop);
    form.Show();
    form.SetClientWidth(305);
    form.SetClientHeight(122);
    Settle(form);
    const QRect frame = FrameOf(form);
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(305, 122));
    EXPECT_EQ(form.BoundsRect(), (TRect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}));
}

// Minimised by the window manager, a form shown again comes back where it
// stood.
TEST(WindowManagerPlacementRealTest, AFormShownWhileMinimisedComesBack)
{
    TForm form(nullptr);
    ShowAndSettle(form);
    const QRect first = FrameOf(form);
    form.Window()->showMinimized();
    for (QDeadlineTimer limit(5000); form.WindowState() != wsMinimized && !limit.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(form.WindowState(), wsMinimized) << "the window manager did not minimise the window";
    form.Show();
    const QWindow* window = form.Window()->windowHandle();
    for (QDeadlineTimer limit(5000); !window->isExposed() && !limit.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    Settle(form);
    EXPECT_TRUE(window->isExposed()) << "the window stayed minimised";
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_EQ(FrameOf(form), first);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AskForX11(argc, argv);
    QApplication application(argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
