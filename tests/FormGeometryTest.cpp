// Client sizes, minimum sizes and fitting set before a form is first shown
// hold once the window is shown with its frame.

#include "FormGeometryCheck.h"
#include "RowNames.h"
#include "Seams.h"

namespace {

class FormGeometryTest : public ::testing::TestWithParam<FormGeometryCase> {};

TEST_P(FormGeometryTest, SizesSetBeforeTheFirstShowHoldOnceShown) { CheckFormGeometry(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometryTest, ::testing::ValuesIn(FormGeometryCases),
                         RowName());

class FormPlacementTest : public ::testing::TestWithParam<FormPlacementCase> {};

TEST_P(FormPlacementTest, AWindowShownAgainStandsWhereItStoodOrWasMoved) { CheckFormPlacement(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, FormPlacementTest, ::testing::ValuesIn(FormPlacementCases), RowName());

TEST(FormFitTest, FittingMovesTheControlsToTheClientOrigin)
{
    TForm form(nullptr);
    auto* memo = new TCustomPanel(&form);
    auto* button = new TCustomPanel(&form);
    memo->SetParent(&form);
    button->SetParent(&form);
    memo->SetBounds(8, 8, 305, 89);
    button->SetBounds(165, 105, 73, 25);
    form.SetAutoSize(true);
    form.SetAutoSize(false);
    EXPECT_EQ(form.ClientWidth(), 305);
    EXPECT_EQ(form.ClientHeight(), 122);
    EXPECT_EQ(memo->BoundsRect(), (TRect{0, 0, 305, 89}));
    EXPECT_EQ(button->BoundsRect(), (TRect{157, 97, 230, 122}));
    ShowAndSettle(form);
    EXPECT_EQ(form.Window()->centralWidget()->size(), QSize(305, 122));
    EXPECT_EQ(button->Peer()->geometry(), QRect(157, 97, 73, 25));
}

// A task bar that appears, goes or moves changes the work area a filling
// form stands in; a form of its own size stays as it is.
TEST(FormWorkAreaTest, AFillingFormFollowsTheWorkArea)
{
    class MovingTaskBar : public TestDesktop {
    public:
        TRect MonitorRect(const QWidget*) const override { return {0, 0, 800, 600}; }
        TRect WorkAreaRect(const QWidget*) const override { return Area; }
        TRect Area{0, 0, 800, 600};
    } desktop;
    TForm filling(nullptr), sized(nullptr);
    filling.SetAlign(alClient);
    sized.SetBounds(10, 20, 300, 200);
    desktop.Area = {0, 30, 800, 600};
    for (TForm* form : {&filling, &sized})
        form->Perform(WM_SETTINGCHANGE, SPI_SETWORKAREA);
    EXPECT_EQ(filling.BoundsRect(), (TRect{0, 30, 800, 600}));
    EXPECT_EQ(sized.BoundsRect(), (TRect{10, 20, 310, 220}));
}

} // namespace
