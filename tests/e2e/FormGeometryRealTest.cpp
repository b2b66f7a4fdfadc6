// The form geometry table under a real window manager, whose frames differ
// from the offscreen platform's and arrive only after the window is mapped.

#include "Application.h"
#include "FormGeometryCheck.h"
#include "RowNames.h"

namespace {

class FormGeometryRealTest : public ::testing::TestWithParam<FormGeometryCase> {};

TEST_P(FormGeometryRealTest, SizesSetBeforeTheFirstShowHoldOnceFramed) { CheckFormGeometry(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometryRealTest, ::testing::ValuesIn(FormGeometryCases),
                         RowName());

class FormPlacementRealTest : public ::testing::TestWithParam<FormPlacementCase> {};

TEST_P(FormPlacementRealTest, AWindowShownAgainStandsWhereItStoodOrWasMoved) { CheckFormPlacement(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Forms, FormPlacementRealTest, ::testing::ValuesIn(FormPlacementCases), RowName());

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
