// Runs the real Settings program on the session's X server and sets two card
// options in their popups as a person would: an address typed into the
// base-address box, checked on the switch's knobs, and a click on an IRQ
// jumper, checked on the jumper's cap and the list box. Screenshots before
// and after each change go to the shots folder.

#include "RealProgramTest.h"

#include <QCoreApplication>

namespace {

const QRgb White = qRgb(255, 255, 255), Gray = qRgb(128, 128, 128), Maroon = qRgb(128, 0, 0);

// Places in a popup's client area, where its panel moves in at 0, 0.
const QPoint BaseEditMiddle(84, 18), SwitchCorner(16, 32);
const QRect IRQBoxArea(20, 21, 205, 21);
// The jumper under "5", the fourth of the row, and its middle.
const QPoint IRQ5Corner(174, 60), IRQ5Middle(IRQ5Corner + QPoint(9, 17));

::testing::AssertionResult Filled(const QImage& Shot, const QRect& Area, QRgb Color)
{
    if (!Shot.rect().contains(Area))
        return ::testing::AssertionFailure() << "the screenshot does not hold the area";
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Shot.pixel(x, y) != Color)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << (Shot.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// The switch is drawn upside down: A9 on the left, A2 on the right, each
// slot's ON end at the bottom. The inside of a knob at either end of the
// slot of address line Bit, which shows the slot's grey when the knob is at
// the other end.
QRect KnobInside(QPoint Switch, int Bit, bool AtOnEnd)
{
    return QRect(Switch + QPoint(144 - 15 * Bit, AtOnEnd ? 40 : 27), QSize(12, 7));
}

// A switch is ON where the address has a 0 bit.
::testing::AssertionResult SwitchShows(const QImage& Shot, QPoint Switch, int Address)
{
    for (int bit = 2; bit <= 9; ++bit) {
        const bool on = !(Address & (1 << bit));
        if (!Filled(Shot, KnobInside(Switch, bit, on), White) || !Filled(Shot, KnobInside(Switch, bit, !on), Gray))
            return ::testing::AssertionFailure() << "the knob of A" << bit << " is not at its " << (on ? "ON" : "OFF")
                                                 << " end";
    }
    return ::testing::AssertionSuccess();
}

// Between the pins of a jumper of the row, turned a quarter clockwise: the
// header's grey base while it is open, the maroon cap once it is closed.
QRect BetweenThePins(QPoint Jumper) { return QRect(Jumper + QPoint(3, 15), QSize(12, 4)); }

class OptionsRealTest : public RealProgramTest {
protected:
    OptionsRealTest()
        : RealProgramTest("options")
    {
    }

    // Hovers the circle and clicks it, so its popup stays when the pointer
    // moves on; the popup's client area on the screen.
    std::optional<QRect> OpenPinned(QPoint Circle, const QString& Title)
    {
        MovePointer(*Photo + Circle);
        if (!BecomesShown(Title))
            return std::nullopt;
        RunTool("xdotool", {"click", "1"});
        const std::optional<WindowPlace> place = SettledPlace(Title);
        return place ? std::optional(place->Client) : std::nullopt;
    }

    // Screenshots into Name until Check passes on one, or says why the last
    // one failed; that one is kept in Last.
    ::testing::AssertionResult ShotUntil(const QString& Name,
                                         const std::function<::testing::AssertionResult(const QImage&)>& Check,
                                         QImage* Last = nullptr) const
    {
        ::testing::AssertionResult result = ::testing::AssertionFailure();
        PollUntil(10000, [&] {
            const QImage shot = Screenshot(Shot(Name));
            result = Check(shot);
            if (Last)
                *Last = shot;
            return bool(result);
        });
        return result;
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
