// The demo host's window: its own layout read whole, the card's circles with
// a blue and a red one of its own, which open popups and fill the menus as
// the Settings program's do, a card lister in place before the first
// activation, whose set-up lists what the substitute driver reports, and the
// red circle's calibration run on its simulated converter.

#include "Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "DemoForm.h"
#include "LLZELDRV.h"
#include "Library.h"
#include "MenuItems.h"
#include "QtPrinters.h"
#include "RadioPanel.h"
#include "RowNames.h"
#include "Seams.h"
#include "SetupSupporter.h"
#include "SubstituteDriver.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Members are built in the order they stand and destroyed in reverse: the fresh loader and the
// program directory are in place before the form is made and outlast it, while MainGuard, which
// holds the form's address, goes before it does.
class DemoHostTest : public ::testing::Test {
protected:
    const TestFreshDriverLoader Fresh;
    const TestProgramDirectory Program{CompleteDriverDirectory};
    TDemoForm Demo{nullptr};
    const TestMainForm MainGuard{&Demo};
    // Null if the layout has no such component or one of another class; the layout test asserts
    // it, the others use it unchecked.
    TSetupSupporter* SetSup = qobject_cast<TSetupSupporter*>(Demo.FindComponent(QStringLiteral("SetSup")));
};

TEST_F(DemoHostTest, ReadsItsOwnLayoutWithTheCardOfTheSettingsProgramAndABlueCircle)
{
    EXPECT_EQ(Demo.Caption(), "Settings Demo");
    ASSERT_NE(SetSup, nullptr);
    EXPECT_EQ(SetSup->CardName(), "QTR-40");
    EXPECT_TRUE(SetSup->OnGetCardString());

    TComponent* board = Demo.FindComponent(QStringLiteral("BoardImage1"));
    for (const char* name : {"Base", "IRQ", "IEnable", "WaitSlot8Highlight"}) {
        auto* highlight = qobject_cast<TBoardHighlight*>(Demo.FindComponent(QString::fromLatin1(name)));
        ASSERT_NE(highlight, nullptr) << name;
        EXPECT_EQ(highlight->Parent(), board) << name;
        EXPECT_EQ(highlight->HighlightType(), htSettings) << name;
        // A circle without its panel would have nothing to put in its popup, so the link is
        // checked here, not only the circle's presence.
        EXPECT_NE(highlight->RadioPanel(), nullptr) << name;
    }
    auto* connector = qobject_cast<TBoardHighlight*>(Demo.FindComponent(QStringLiteral("Connector")));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->Parent(), board);
    EXPECT_EQ(connector->HighlightType(), htOptions);
    EXPECT_EQ(connector->Title(), "&Connector");
    EXPECT_EQ(connector->RadioPanel(), Demo.FindComponent(QStringLiteral("ConnectorPanel")));
}

// The host's windows carry the program's icon as the Settings program's do,
// whichever window was made first.
TEST(DemoHostIconTest, TheDemoWindowCarriesTheProgramsIcon)
{
    // Clears the application's icon first, since a Qt window without an icon of its own reports
    // the application's, and one left by an earlier test would let this pass for nothing.
    QGuiApplication::setWindowIcon(QIcon());
    const TDemoForm demo(nullptr);
    EXPECT_FALSE(demo.Peer()->windowIcon().isNull());
}

TEST_F(DemoHostTest, ItsCirclesFillTheMenusAndTheBlueOneOpensAnOptionsPopup)
{
    // The picture is thrown away; the board is painted for its effect on the circles, whose menu
    // entries are read next.
    qobject_cast<TBoardImage*>(Demo.FindComponent(QStringLiteral("BoardImage1")))->PaintToImage();
    const TMenuItem* bar = Demo.Menu()->Items();
    ASSERT_EQ(Captions(bar), (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    EXPECT_EQ(Captions(bar->Items(1)),
              (QStringList{"&Base Address", "&IRQ Level", "Interrupt &Enabling", "&Slot 8/Wait State"}));
    EXPECT_EQ(bar->Items(2)->Name(), "Calibration1");
    EXPECT_EQ(Names(bar->Items(2)), QStringList{"ConverterReadings1"});
    TMenuItem* options = bar->Items(3);
    EXPECT_EQ(options->Name(), "Options1");
    ASSERT_EQ(Captions(options), QStringList{"&Connector"});
    EXPECT_EQ(Names(options), QStringList{"Connector1"});

    auto* connector = qobject_cast<TBoardHighlight*>(Demo.FindComponent(QStringLiteral("Connector")));
    // Sends the circle the message of a pointer coming in, so no real mouse is needed.
    connector->Perform(CM_MOUSEENTER);
    const TPopupForm* popup = connector->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Caption(), "Connector");
    EXPECT_EQ(popup->Tag(), int(htOptions));
    EXPECT_EQ(connector->RadioPanel()->Parent(), popup);

    // The popup is already open from the pointer, but not pinned. The first click on the entry
    // therefore pins and ticks it instead of closing it; the second closes it and takes the tick
    // away.
    TMenuItem* entry = options->Items(0);
    entry->Click();
    EXPECT_TRUE(connector->Pinned());
    EXPECT_TRUE(entry->Checked());
    entry->Click();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(entry->Checked());
}

struct DemoRow {
    std::string Name;
    int Count;
    QStringList Listed;
    QString Header;
};

// GoogleTest finds this by its argument's type and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const DemoRow& Row, std::ostream* os) { *os << Row.Name; }

class DemoListingTest : public DemoHostTest, public ::testing::WithParamInterface<DemoRow> {};

TEST_P(DemoListingTest, TheFirstActivationListsTheCardsTheDriverReports)
{
    // Set before the activation, because that is what starts the search that asks the driver for
    // its count.
    const TestCardCount cards(GetParam().Count);
    Demo.FormActivate(&Demo);
    // The search may go on after FormActivate returns. The flag alone is not enough to wait for:
    // it is also clear while no search has begun, so the list window must exist too.
    RunUntil([this] { return SetSup->PCIForm() && !SetSup->LookingForCards(); });
    ASSERT_NE(SetSup->PCIForm(), nullptr);
    EXPECT_TRUE(SetSup->PCIForm()->Visible());
    EXPECT_EQ(SetSup->PCIForm()->PCIMemo()->Lines()->Items(), GetParam().Listed);
    EXPECT_EQ(SetSup->HeaderLabel()->Caption(), GetParam().Header);
    EXPECT_TRUE(DriverLoaded);
}

// With no card the list is not empty but holds one line saying so, and the header changes with it.
INSTANTIATE_TEST_SUITE_P(Counts, DemoListingTest,
                         ::testing::Values(DemoRow{"TwoCards", 2, {"QTR-40 number 1", "QTR-40 number 2"},
                                                   "QTR-40 Series Settings Program"},
                                           DemoRow{"NoCard", 0, {"No Card Found"}, "No QTR-40 Series Card Found"}),
                         RowName());

class DemoCalibrationTest : public DemoHostTest {
protected:
    TestClock Clock;
    // Fires the set-up's timer by hand, one pass per call, without waiting. False means no such
    // timer is running, which is how a test sees that a run has ended.
    bool Tick() { return Clock.Fire(SetSup->TimerWindow(), TSetupSupporter::TimerId); }
    // Null for an unknown name or another class, so the tests check a pointer before relying on
    // it.
    template <class T>
    T* Found(const char* Name)
    {
        return qobject_cast<T*>(Demo.FindComponent(QString::fromLatin1(Name)));
    }

    TRadioPanel* Panel = Found<TRadioPanel>("CalibPanel");
    TComboBox* Channels = Found<TComboBox>("ChannelBox");
    TButton* Run = Found<TButton>("RunButton");
    TCheckBox* Fails = Found<TCheckBox>("ConverterFails");
    // Held as a plain TControl, since only its visibility and its parent matter here.
    TControl* Hint = Found<TControl>("RunHint");
    TMemo* Readings = Found<TMemo>("Readings");

    // The readings as the memo's widget shows them, one line per channel.
    QStringList Shown() const { return Readings->Document()->toPlainText().split(u'\n'); }
};

TEST_F(DemoCalibrationTest, TheRedCircleCarriesAPanelWithTheChannelListStartAndAFailureSwitch)
{
    auto* calib = Found<TBoardHighlight>("Calib");
    ASSERT_NE(calib, nullptr);
    EXPECT_EQ(calib->Parent(), Demo.FindComponent(QStringLiteral("BoardImage1")));
    EXPECT_EQ(calib->HighlightType(), htCalibration);
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(calib->RadioPanel(), Panel);
    ASSERT_TRUE(Channels && Run && Fails && Hint);
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (TControl* control : {static_cast<TControl*>(Channels), static_cast<TControl*>(Run),
                              static_cast<TControl*>(Fails), Hint})
        EXPECT_EQ(control->Parent(), Panel) << control->Name().toStdString();
    EXPECT_EQ(Channels->Items()->Count(), SetSup->Channels());
    EXPECT_EQ(Run->Caption(), "Start");
    EXPECT_FALSE(Fails->Checked());
    EXPECT_EQ(SetSup->CalibControls().size(), 1);
}

TEST_F(DemoCalibrationTest, StartRunsPassesThatFillTheChannelListWithMovingReadingsAndStopEndsThem)
{
    // Catches message boxes; the check at the end shows that stopping by hand brings up no
    // warning.
    const TestMessageBoxes boxes;
    Run->Click();
    EXPECT_TRUE(SetSup->Calibrating());
    EXPECT_EQ(Run->Caption(), "Stop");
    ASSERT_TRUE(Tick());
    const QStringList first = Channels->Items()->Items();
    // One digit for the channel, a tab, then volts with four decimals from 0.0000 to 4.9999:
    // "2.0417 V" matches, "5.0000 V" does not.
    const QRegularExpression line(QStringLiteral("^Channel (\\d)\t[0-4]\\.\\d{4} V$"));
    for (int channel = 0; channel < first.size(); ++channel) {
        const QRegularExpressionMatch match = line.match(first[channel]);
        ASSERT_TRUE(match.hasMatch()) << first[channel].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), channel);
    }
    EXPECT_FALSE(Hint->Visible());
    ASSERT_TRUE(Tick());
    // Compares whole lists, so a single moved reading is enough here; the memo's test asks it of
    // each channel.
    EXPECT_NE(Channels->Items()->Items(), first);

    Run->Click();
    EXPECT_FALSE(SetSup->Calibrating());
    EXPECT_EQ(Run->Caption(), "Start");
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

TEST_F(DemoCalibrationTest, EveryReadingShowsWithoutOpeningTheListAndTheHintComesBackWhenTheRunStops)
{
    ASSERT_NE(Readings, nullptr);
    EXPECT_EQ(Readings->Parent(), Panel);
    EXPECT_TRUE(Readings->ReadOnly());
    EXPECT_TRUE(Hint->Visible());
    const QStringList idle = Shown();
    ASSERT_EQ(idle.size(), SetSup->Channels());
    EXPECT_EQ(idle.first(), "Channel 0: not read");

    Run->Click();
    ASSERT_TRUE(Tick());
    const QStringList first = Shown();
    ASSERT_EQ(first.size(), SetSup->Channels());
    for (int channel = 0; channel < first.size(); ++channel) {
        // Takes what follows the first tab, so a list entry "Channel 2", tab, "1.2345 V" must show
        // in the memo as "Channel 2: 1.2345 V".
        EXPECT_EQ(first[channel], QStringLiteral("Channel %1: %2").arg(channel).arg(
                                      Channels->Items()->Strings(channel).section(u'\t', 1)));
    }
    EXPECT_FALSE(Hint->Visible());
    ASSERT_TRUE(Tick());
    const QStringList second = Shown();
    for (int channel = 0; channel < second.size(); ++channel)
        EXPECT_NE(second[channel], first[channel]) << channel;

    Run->Click();
    EXPECT_TRUE(Hint->Visible());
    // Stopping brings the hint back but leaves the last pass's readings standing.
    EXPECT_EQ(Shown(), second);
}

TEST_F(DemoCalibrationTest, AFailingConverterEndsTheRunWithTheWarningAndStartRunsAgain)
{
    // Answers the warning with Cancel, which ends the run; Retry would keep it going.
    const TestMessageBoxes boxes(IDCANCEL);
    Run->Click();
    // Clicks the Qt check box itself, so the change takes the same way as a user's click, and does
    // so after the start, in the middle of a run.
    static_cast<QCheckBox*>(Fails->Peer())->click();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Caption, "Total A/D failure");
    EXPECT_FALSE(SetSup->Calibrating());
    EXPECT_EQ(Run->Caption(), "Start");
    EXPECT_TRUE(Hint->Visible());
    EXPECT_EQ(Shown().first(), "Channel 0: no answer");
    // The failure switch is still on: a start succeeds regardless, as the converter is not read
    // until the next tick.
    Run->Click();
    EXPECT_TRUE(SetSup->Calibrating());
}

TEST_F(DemoCalibrationTest, ARetriedPassHidesTheHintAgain)
{
    TestMessageBoxes boxes(IDRETRY);
    // Runs while the warning is up, the only moment to see the hint back before the retry hides
    // it. It would check nothing if no box came, hence the count below.
    boxes.WhileShown = [this] { EXPECT_TRUE(Hint->Visible()); };
    Run->Click();
    static_cast<QCheckBox*>(Fails->Peer())->click();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(boxes.Shown.size(), 1);
    // The second click switches the failure off again before the retried pass, which waits for the
    // next tick, so that pass gets its readings.
    static_cast<QCheckBox*>(Fails->Peer())->click();
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(Hint->Visible());
    EXPECT_TRUE(SetSup->Calibrating());
}

} // namespace
