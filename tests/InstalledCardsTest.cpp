// The installed-cards window of a host that gives the supporter a card
// lister: the window shown at once, its listing of what the driver counts and
// the lister says, "No Card Found" and the header's two forms, the command at
// the top of the "&File" menu, and Esc and the command hiding and showing it.
// Without a lister none of it exists and the driver is never loaded. A
// driver that misbehaves in any way the build can make one (no library, no
// GetNumCards, a count of zero or below) lists "No Card Found" and says
// nothing else; one that fails in its own process (crashes, hangs) lists "No
// Card Found" and one line that says how. The window says the cards are
// looked for until the driver answers. A count no machine can hold is listed
// up to the limit, and the last line says how many more there are.

#include "Application.h"
#include "Font.h"
#include "LLZELDRV.h"
#include "Library.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "Seams.h"
#include "SetupSupporter.h"
#include "SubstituteDriver.h"
#include "template.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A supporter on a main window with a "&File" menu holding "&Exit" and a
// "&Help" menu, the substitute driver in the program's directory, and a
// lister that answers Texts and notes which cards it was asked about.
class InstalledCardsTest : public ::testing::Test {
protected:
    InstalledCardsTest()
    {
        Main.SetMenu(Menu);
        File->Add(Exit);
        SetSup->SetCompanyName(QStringLiteral("Valdren"));
        SetSup->SetCardNameA(QStringLiteral("QTR-40"));
        SetSup->SetOnGetCardString([this](TObject* Sender, int CardIndex) {
            EXPECT_EQ(Sender, SetSup);
            Asked << CardIndex;
            return Texts.value(CardIndex);
        });
    }

    // The set-up, and the listing once the driver has answered.
    void SetUpAndList()
    {
        SetSup->CreateSupportWindows();
        RunUntil([this] { return !SetSup->LookingForCards(); });
        ASSERT_FALSE(SetSup->LookingForCards());
    }

    TMenuItem* AddMenu(const QString& Caption)
    {
        auto* item = new TMenuItem(&Main);
        item->SetCaption(Caption);
        Menu->Items()->Add(item);
        return item;
    }

    TPCIForm* Cards() const { return SetSup->PCIForm(); }
    QStringList Listed() const { return Cards()->PCIMemo()->Lines()->Items(); }
    QString Header() const { return SetSup->HeaderLabel()->Caption(); }

    const TestFreshDriverLoader Fresh;
    const TestProgramDirectory Program{CompleteDriverDirectory};
    TForm Main{nullptr};
    const TestMainForm MainGuard{&Main};
    TMainMenu* Menu = new TMainMenu(&Main);
    TMenuItem* File = AddMenu(QStringLiteral("&File"));
    TMenuItem* Exit = new TMenuItem(&Main);
    TMenuItem* Help = AddMenu(QStringLiteral("&Help"));
    TSetupSupporter* SetSup = new TSetupSupporter(&Main);
    QStringList Texts;
    QList<int> Asked;
};

struct ListingRow {
    std::string Name;
    int Count;
    QStringList Texts;
    bool Series;
    QStringList Listed;
    QList<int> Asked;
    QString Header;
};

void PrintTo(const ListingRow& Row, std::ostream* os) { *os << Row.Name; }

class ListingTest : public InstalledCardsTest, public ::testing::WithParamInterface<ListingRow> {};

TEST_P(ListingTest, ListsTheCardsWithTextAndTheHeaderSaysWhetherOneWasFound)
{
    const TestCardCount cards(GetParam().Count);
    Texts = GetParam().Texts;
    SetSup->SetBSeries(GetParam().Series);
    SetUpAndList();
    EXPECT_EQ(Asked, GetParam().Asked);
    EXPECT_EQ(Listed(), GetParam().Listed);
    EXPECT_EQ(Header(), GetParam().Header);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ListingTest,
    ::testing::Values(ListingRow{"ThreeCardsOneWithoutText", 3, {"A", "", "C"}, true, {"A", "C"}, {0, 1, 2},
                                 "QTR-40 Series Settings Program"},
                      ListingRow{"TwoCardsWithoutText", 2, {"", ""}, true, {"No Card Found"}, {0, 1},
                                 "No QTR-40 Series Card Found"},
                      ListingRow{"NoCard", 0, {"A"}, true, {"No Card Found"}, {}, "No QTR-40 Series Card Found"},
                      ListingRow{"NegativeCount", -1, {"A"}, true, {"No Card Found"}, {},
                                 "No QTR-40 Series Card Found"},
                      ListingRow{"OneCardWithoutSeries", 1, {"A"}, false, {"A"}, {0}, "QTR-40 Settings Program"},
                      ListingRow{"NoCardWithoutSeries", 0, {}, false, {"No Card Found"}, {}, "No QTR-40 Found"}),
    RowName());

TEST_F(InstalledCardsTest, TheWindowIsUpAtOnceAndFitsItsControls)
{
    SetSup->CreateSupportWindows();
    ASSERT_NE(Cards(), nullptr);
    EXPECT_EQ(Cards()->Name(), "PCIForm");
    EXPECT_EQ(Cards()->Caption(), "QTR-40 Cards installed");
    EXPECT_EQ(Cards()->FormStyle(), fsStayOnTop);
    EXPECT_EQ(Cards()->Position(), poDefaultPosOnly);
    EXPECT_EQ(Cards()->Owner(), &Main);
    EXPECT_TRUE(Cards()->Visible());
    EXPECT_EQ(Cards()->ClientWidth(), 305);
    EXPECT_EQ(Cards()->ClientHeight(), 122);

    TMemo* memo = Cards()->PCIMemo();
    EXPECT_EQ(memo->Name(), "PCIMemo");
    EXPECT_EQ(memo->BoundsRect(), (TRect{0, 0, 305, 89}));
    EXPECT_EQ(memo->Font()->Name(), "Tahoma");
    EXPECT_EQ(memo->Font()->Size(), 10);
    EXPECT_EQ(memo->Font()->Style(), TFontStyles(fsBold));
    const QFont shown = memo->Document()->defaultFont();
    EXPECT_EQ(shown.family(), InstalledFace("Tahoma"));
    EXPECT_TRUE(shown.bold());
    EXPECT_EQ(shown.pixelSize(), 13);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_EQ(memo->Anchors(), TAnchors(akLeft) | akTop | akRight | akBottom);

    // Centred on the first width of 320 before the fit moved it 8 to the left.
    TButton* close = Cards()->CloseButton();
    EXPECT_EQ(close->Name(), "CloseButton");
    EXPECT_EQ(close->Caption(), "Close");
    EXPECT_EQ(close->BoundsRect(), (TRect{115, 97, 188, 122}));
    EXPECT_FALSE(close->Default());
    EXPECT_TRUE(close->Cancel());
    EXPECT_EQ(close->TabOrder(), 0);
    EXPECT_EQ(close->Anchors(), TAnchors(akBottom));
}

TEST_F(InstalledCardsTest, TheCommandThatShowsItHeadsTheFileMenu)
{
    SetSup->CreateSupportWindows();
    ASSERT_EQ(File->Count(), 2);
    TMenuItem* command = File->Items(0);
    EXPECT_EQ(command->Name(), "DisplayPCI");
    EXPECT_EQ(command->Caption(), "Display QTR-40 Cards Installed");
    EXPECT_EQ(command->Owner(), File);
    EXPECT_EQ(File->Items(1), Exit);
    EXPECT_EQ(Help->Count(), 0);
}

TEST_F(InstalledCardsTest, EscapeHidesTheWindowAndTheCommandBringsItBackUnchanged)
{
    const TestCardCount cards(2);
    Texts = QStringList{"A", "B"};
    SetUpAndList();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Cards()->CloseButton()->Peer());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(QApplication::focusWidget(), &escape);
    EXPECT_FALSE(Cards()->Visible());
    File->Items(0)->Click();
    EXPECT_TRUE(Cards()->Visible());
    EXPECT_EQ(Listed(), (QStringList{"A", "B"}));
}

struct FileCaptionRow {
    std::string Name;
    QString Caption;
};

void PrintTo(const FileCaptionRow& Row, std::ostream* os) { *os << Row.Name; }

class FileCaptionTest : public InstalledCardsTest, public ::testing::WithParamInterface<FileCaptionRow> {};

TEST_P(FileCaptionTest, OnlyAnExactFileCaptionGetsTheCommandYetTheWindowShows)
{
    File->SetCaption(GetParam().Caption);
    SetSup->CreateSupportWindows();
    ASSERT_EQ(File->Count(), 1);
    EXPECT_EQ(File->Items(0), Exit);
    ASSERT_NE(Cards(), nullptr);
    EXPECT_TRUE(Cards()->Visible());
}

INSTANTIATE_TEST_SUITE_P(Captions, FileCaptionTest,
                         ::testing::Values(FileCaptionRow{"WithoutAmpersand", "File"},
                                           FileCaptionRow{"InLowerCase", "&file"}),
                         RowName());

TEST_F(InstalledCardsTest, WithoutAMenuTheWindowStillShows)
{
    Main.SetMenu(nullptr);
    SetSup->CreateSupportWindows();
    ASSERT_NE(Cards(), nullptr);
    EXPECT_TRUE(Cards()->Visible());
    EXPECT_EQ(File->Count(), 1);
}

TEST_F(InstalledCardsTest, WithoutTheDriverNobodyIsAskedAndNoCardIsFound)
{
    const QTemporaryDir empty;
    const TestProgramDirectory program(empty.path());
    const TestCardCount cards(2);
    Texts = QStringList{"A", "B"};
    SetUpAndList();
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Listed(), QStringList{"No Card Found"});
    EXPECT_EQ(Header(), "No QTR-40 Series Card Found");
}

TEST_F(InstalledCardsTest, ADriverMissingAnExportStillCountsTheCards)
{
    const TestProgramDirectory program(IncompleteDriverDirectory);
    const TestCardCount cards(1);
    Texts = QStringList{"A"};
    SetUpAndList();
    EXPECT_FALSE(DriverLoaded);
    EXPECT_EQ(Listed(), QStringList{"A"});
    EXPECT_EQ(Header(), "QTR-40 Series Settings Program");
}

// Drivers that answer nonsense or are no driver at all: the listing says no
// card, the window and the program go on, and nothing is shown or written
// that the user should not see: no message box, no exception report, no
// line on the error stream.
struct MisbehavingDriverRow {
    std::string Name;
    QString Directory;
    int Count;
};

void PrintTo(const MisbehavingDriverRow& Row, std::ostream* os) { *os << Row.Name; }

class MisbehavingDriverTest : public InstalledCardsTest, public ::testing::WithParamInterface<MisbehavingDriverRow> {};

TEST_P(MisbehavingDriverTest, ListsNoCardAndSaysNothingElse)
{
    const TestProgramDirectory program(GetParam().Directory);
    const TestCardCount cards(GetParam().Count);
    const TestMessageBoxes boxes;
    Texts = QStringList{"A", "B"};
    ::testing::internal::CaptureStderr();
    SetUpAndList();
    QApplication::processEvents();
    // Less the offscreen platform's own notice when a window comes to the front.
    const QString written = QString::fromStdString(::testing::internal::GetCapturedStderr())
                                .remove(QStringLiteral("This plugin does not support raise()\n"));
    EXPECT_EQ(written, "");
    EXPECT_TRUE(boxes.Shown.isEmpty());
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Listed(), QStringList{"No Card Found"});
    EXPECT_EQ(Header(), "No QTR-40 Series Card Found");
    EXPECT_TRUE(Cards()->Visible());
    File->Items(0)->Click();
    EXPECT_TRUE(Cards()->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, MisbehavingDriverTest,
    ::testing::Values(MisbehavingDriverRow{"NegativeCount", CompleteDriverDirectory, -2147483647 - 1},
                      MisbehavingDriverRow{"ZeroCount", CompleteDriverDirectory, 0},
                      MisbehavingDriverRow{"WithoutGetNumCards", DriverWithoutGetNumCardsDirectory, 2},
                      MisbehavingDriverRow{"EmptyFile", EmptyDriverFileDirectory, 2},
                      MisbehavingDriverRow{"RandomBytes", RandomBytesDriverDirectory, 2}),
    RowName());

TEST_F(InstalledCardsTest, UntilTheDriverAnswersTheWindowAndTheHeaderSayTheCardsAreLookedFor)
{
    const TestCardCount cards(1);
    Texts = QStringList{"A"};
    SetSup->CreateSupportWindows();
    EXPECT_TRUE(SetSup->LookingForCards());
    EXPECT_EQ(Listed(), QStringList{"Looking for cards..."});
    EXPECT_EQ(Header(), "Looking for QTR-40 Series cards...");
    EXPECT_TRUE(Cards()->Visible());
    EXPECT_FALSE(SetSup->ShowHelpPending());
    RunUntil([this] { return !SetSup->LookingForCards(); });
    EXPECT_EQ(Listed(), QStringList{"A"});
    EXPECT_EQ(Header(), "QTR-40 Series Settings Program");
    EXPECT_TRUE(SetSup->ShowHelpPending());
}

TEST_F(InstalledCardsTest, ADriverThatFailsInItsProcessListsNoCardAndOneLineThatSaysHow)
{
    const QString directory = FaultyDriverDirectory("Crashes");
    const TestProgramDirectory program(directory);
    const TestMessageBoxes boxes;
    Texts = QStringList{"A"};
    SetUpAndList();
    const QStringList listed = Listed();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], "No Card Found");
    EXPECT_TRUE(listed[1].startsWith(QStringLiteral("The driver library %1 failed: it crashed")
                                         .arg(QDir(directory).filePath(DriverLibraryName()))))
        << listed[1].toStdString();
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_TRUE(boxes.Shown.isEmpty());
    EXPECT_EQ(Header(), "No QTR-40 Series Card Found");
    EXPECT_TRUE(SetSup->ShowHelpPending());
}

TEST_F(InstalledCardsTest, ACountNoMachineCanHoldIsListedUpToTheLimitAndTheLastLineSaysHowManyMore)
{
    const TestCardCount cards(2147483647);
    SetSup->SetOnGetCardString([this](TObject*, int CardIndex) {
        Asked << CardIndex;
        return QString::number(CardIndex);
    });
    SetUpAndList();
    ASSERT_EQ(Asked.size(), TSetupSupporter::MaxListedCards);
    EXPECT_EQ(Asked.last(), TSetupSupporter::MaxListedCards - 1);
    const QStringList listed = Listed();
    ASSERT_EQ(listed.size(), TSetupSupporter::MaxListedCards + 1);
    EXPECT_EQ(listed.first(), "0");
    EXPECT_EQ(listed[TSetupSupporter::MaxListedCards - 1], QString::number(TSetupSupporter::MaxListedCards - 1));
    EXPECT_EQ(listed.last(), "...and 2147418111 more cards the driver reported");
    EXPECT_EQ(Cards()->PCIMemo()->Document()->blockCount(), TSetupSupporter::MaxListedCards + 1);
    EXPECT_EQ(Header(), "QTR-40 Series Settings Program");
}

TEST_F(InstalledCardsTest, AListerThatFailsIsReportedAndEndsTheSetUpThereAndTheHelpWindowNeverComes)
{
    const TestCardCount cards(3);
    const TestMessageBoxes boxes;
    SetSup->SetOnGetCardString([](TObject*, int CardIndex) {
        if (CardIndex == 1)
            throw std::runtime_error("no such card");
        return QStringLiteral("A");
    });
    SetUpAndList();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, "no such card");
    EXPECT_EQ(Listed(), QStringList{"A"});
    EXPECT_EQ(Cards()->PCIMemo()->Document()->toPlainText(), "A");
    EXPECT_EQ(Header(), "");
    EXPECT_FALSE(SetSup->ShowHelpPending());
}

TEST_F(InstalledCardsTest, WithoutAListerThereIsNoWindowNoCommandAndNoDriver)
{
    SetSup->SetOnGetCardString({});
    SetSup->CreateSupportWindows();
    EXPECT_EQ(Cards(), nullptr);
    EXPECT_EQ(File->Count(), 1);
    EXPECT_FALSE(DriverLoaded);
    EXPECT_TRUE(Driver.none());
    EXPECT_EQ(Header(), "QTR-40 Series Settings Program");
}

// The Settings program's own main window, the substitute driver within reach.
class SettingsProgramTest : public ::testing::Test {
protected:
    const TestFreshDriverLoader Fresh;
    const TestProgramDirectory Program{CompleteDriverDirectory};
    TMainForm Main{nullptr};
    const TestMainForm MainGuard{&Main};
};

TEST_F(SettingsProgramTest, ItsMainWindowListsNoCardsAndNeverLoadsTheDriver)
{
    Main.FormActivate(&Main);
    auto* supporter = qobject_cast<TSetupSupporter*>(Main.FindComponent(QStringLiteral("SetSup")));
    auto* file = qobject_cast<TMenuItem*>(Main.FindComponent(QStringLiteral("File1")));
    ASSERT_TRUE(supporter && file);
    EXPECT_FALSE(supporter->OnGetCardString());
    EXPECT_EQ(supporter->PCIForm(), nullptr);
    EXPECT_EQ(file->Items(0)->Name(), "SaveSettingsSheet1") << "no card-listing entry on top";
    EXPECT_FALSE(DriverLoaded);
    EXPECT_TRUE(Driver.none());
}

} // namespace
