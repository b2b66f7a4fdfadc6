// The form geometry table under a real window manager, whose frames differ
// from the offscreen platform's and arrive only after the window is mapped.

#include "Application.h"
#include "FormGeometryCheck.h"
#include "RealSession.h"
#include "RowNames.h"
#include "WindowSystem.h"

namespace {

// The window manager's own word on the window, not Qt's echo of what the
// program asked: WM_STATE says Iconic while it is minimised, mapped or not
// (mutter keeps it mapped, so Qt still finds it exposed).
bool HeldMinimised(const QWindow* Window)
{
    QString state;
    RunTool("xprop", {"-id", QString::number(Window->winId()), "WM_STATE"}, &state);
    return state.contains(QStringLiteral("Iconic"));
}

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
    const QWindow* window = form.Window()->windowHandle();
    ASSERT_TRUE(PollUntil(5000, [&] {
        QApplication::processEvents();
        return HeldMinimised(window) && form.WindowState() == wsMinimized;
    })) << "the window manager did not minimise the window";
    form.Show();
    EXPECT_TRUE(PollUntil(5000, [&] {
        QApplication::processEvents();
        return !HeldMinimised(window);
    })) << "the window stayed minimised";
    Settle(form);
    EXPECT_TRUE(window->isExposed());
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
