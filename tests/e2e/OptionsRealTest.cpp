// Runs the real Settings program on the session's X server and sets two card
// options in their popups as a person would: an address typed into the
// base-address box, checked on the switch's knobs, and a click on an IRQ
// jumper, checked on the jumper's cap and the list box. Screenshots before
// and after each change go to the shots folder.

#include "CardOnScreen.h"
#include "RealProgramTest.h"

#include <QCoreApplication>

namespace {

class OptionsRealTest : public RealProgramTest {
protected:
    OptionsRealTest()
        : RealProgramTest("options")
    {
    }
};

TEST_F(OptionsRealTest, AnAddressTypedIntoTheBoxSetsTheSwitchKnobs)
{
    const std::optional<QRect> popup = OpenPinned(BaseCircle, QStringLiteral("Base Address"));
    ASSERT_TRUE(popup) << "the base-address popup did not open";
    const QPoint switchCorner = popup->topLeft() + SwitchCorner;
    ASSERT_TRUE(ShotUntil("base-before", [&](const QImage& Image) { return SwitchShows(Image, switchCorner, 0x200); }))
        << "the layout's address is not on the switch";

    // The box refuses the x and raises the d, so Enter reads 28D and rounds
    // it down to 28C: A7, A3 and A2 go to their OFF ends beside A9. Ctrl+A
    // would type a control character, which the box refuses too.
    ClickAt(popup->topLeft() + BaseEditMiddle);
    RunTool("xdotool", {"key", "End", "shift+Home"});
    RunTool("xdotool", {"type", "2x8d"});
    RunTool("xdotool", {"key", "Return"});
    EXPECT_TRUE(ShotUntil("base-after", [&](const QImage& Image) { return SwitchShows(Image, switchCorner, 0x28C); }));
}

TEST_F(OptionsRealTest, ClickingAnOpenIRQJumperCapsItAndSelectsItsLevel)
{
    const std::optional<QRect> popup = OpenPinned(IRQCircle, QStringLiteral("IRQ Level"));
    ASSERT_TRUE(popup) << "the IRQ popup did not open";
    const QRect between = BetweenThePins(popup->topLeft() + IRQ5Corner), box = IRQBoxArea.translated(popup->topLeft());

    QImage before, after;
    ASSERT_TRUE(ShotUntil("irq-before", [&](const QImage& Image) { return Filled(Image, between, Gray); }, &before))
        << "the jumper under 5 is not shown open";
    ClickAt(popup->topLeft() + IRQ5Middle);
    EXPECT_TRUE(ShotUntil("irq-after", [&](const QImage& Image) { return Filled(Image, between, Maroon); }, &after))
        << "the jumper under 5 shows no cap";
    EXPECT_NE(after.copy(box), before.copy(box)) << "the list box still shows its first entry";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
