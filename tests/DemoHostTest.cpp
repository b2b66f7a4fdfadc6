// The demo host's window: its own layout read whole, and a card lister in
// place before the first activation, whose set-up lists what the substitute
// driver reports.

#include "Application.h"
#include "DemoForm.h"
#include "LLZELDRV.h"
#include "Library.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "SetupSupporter.h"
#include "SubstituteDriver.h"

#include <gtest/gtest.h>

namespace {

class DemoHostTest : public ::testing::Test {
protected:
    DemoHostTest() { Application->SetMainForm(&Demo); }
    ~DemoHostTest() override { Application->SetMainForm(nullptr); }

    const TFreshDriverLoader Fresh;
    const TProgramLibraryDirectory Program{CompleteDriverDirectory};
    TDemoForm Demo{nullptr};
    TSetupSupporter* SetSup = qobject_cast<TSetupSupporter*>(Demo.FindComponent(QStringLiteral("SetSup")));
};

TEST_F(DemoHostTest, ReadsItsOwnLayoutWithTheCardOfTheSettingsProgram)
{
    EXPECT_EQ(Demo.Caption(), "Settings Demo");
    ASSERT_NE(SetSup, nullptr);
    EXPECT_EQ(SetSup->CardName(), "QTR-40");
    EXPECT_TRUE(SetSup->OnGetCardString());
}

struct DemoRow {
    std::string Name;
    int Count;
    QStringList Listed;
    QString Header;
};

void PrintTo(const DemoRow& Row, std::ostream* os) { *os << Row.Name; }

class DemoListingTest : public DemoHostTest, public ::testing::WithParamInterface<DemoRow> {};

TEST_P(DemoListingTest, TheFirstActivationListsTheCardsTheDriverReports)
{
    const TestCardCount cards(GetParam().Count);
    Demo.FormActivate(&Demo);
    ASSERT_NE(SetSup->PCIForm(), nullptr);
    EXPECT_TRUE(SetSup->PCIForm()->Visible());
    EXPECT_EQ(SetSup->PCIForm()->PCIMemo()->Lines()->Items(), GetParam().Listed);
    EXPECT_EQ(SetSup->HeaderLabel()->Caption(), GetParam().Header);
    EXPECT_TRUE(DriverLoaded);
}

INSTANTIATE_TEST_SUITE_P(Counts, DemoListingTest,
                         ::testing::Values(DemoRow{"TwoCards", 2, {"QTR-40 number 1", "QTR-40 number 2"},
                                                   "QTR-40 Series Settings Program"},
                                           DemoRow{"NoCard", 0, {"No Card Found"}, "No QTR-40 Series Card Found"}),
                         RowName());

} // namespace
