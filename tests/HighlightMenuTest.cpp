// The highlights' menu entries: where a type's menu goes in the bar, the
// names of the new items, the main window's "&Settings" menu, the check mark
// following the group's popup, and Previous, Next and Done walking the
// entries round at either end.

#include "MenuItems.h"
#include "PopupBoard.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "template.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <vector>

namespace {

// A form with a menu bar and a board image naming it, on which highlights
// are painted one at a time.
class MenuBarTest : public ::testing::Test {
protected:
    // The menu is handed to the board before anything is painted, because painting is what puts
    // the entries into it.
    MenuBarTest()
    {
        Board->SetParent(&Form);
        Board->SetMenu(Menu);
    }
    // Appends at the right-hand end, so the order of calls is the order of the bar.
    void AddTopLevel(const QString& Caption)
    {
        auto* item = new TMenuItem(&Form);
        item->SetCaption(Caption);
        Menu->Items()->Add(item);
    }
    // Title and type are set before the board is painted, since they decide which menu and entry
    // the highlight gets. The whole board is painted each time, so highlights from earlier calls
    // are painted again and must not add a second entry.
    TBoardHighlight* Paint(const QString& Title, THighlightType Type)
    {
        auto* highlight = new TBoardHighlight(&Form);
        highlight->SetTitle(Title);
        highlight->SetHighlightType(Type);
        highlight->SetParent(Board);
        Board->PaintToImage();
        return highlight;
    }
    // Compares the whole caption, ampersand included, and returns null when the bar has no such
    // menu. Callers that go on to use the result assert it first.
    TMenuItem* TopLevel(const QString& Caption) const
    {
        for (int i = 0; i < Menu->Items()->Count(); ++i)
            if (Menu->Items()->Items(i)->Caption() == Caption)
                return Menu->Items()->Items(i);
        return nullptr;
    }

    // Must stay ahead of Menu and Board: members are built in the order of declaration, and both
    // take the form as their owner.
    TForm Form{nullptr};
    TMainMenu* Menu = new TMainMenu(&Form);
    TBoardImage* Board = new TBoardImage(&Form);
};

// Before is the bar from left to right ahead of the paint, After the complete bar once a highlight
// of the given type has been painted.
struct Insertion {
    std::string Name;
    QStringList Before;
    THighlightType Type;
    QStringList After;
};

void PrintTo(const Insertion& i, std::ostream* os) { *os << i.Name; }

class InsertionTest : public MenuBarTest, public ::testing::WithParamInterface<Insertion> {};

TEST_P(InsertionTest, TheTypesMenuGoesBeforeTheMenusThatFollowIt)
{
    for (const QString& caption : GetParam().Before)
        AddTopLevel(caption);
    Paint("&Title", GetParam().Type);
    EXPECT_EQ(Captions(Menu->Items()), GetParam().After);
}

// The new menu goes in front of the first menu that ranks after it, wherever that stands. In
// OptionsBeforeHelp the bar is Help, Calibration: Options must precede Help but not Calibration,
// so it lands at index 0. File and Edit rank after nothing here, so Settings is appended behind
// them.
INSTANTIATE_TEST_SUITE_P(
    Bars, InsertionTest,
    ::testing::Values(
        Insertion{"SettingsBeforeHelp", {"&File", "&Help"}, htSettings, {"&File", "&Settings", "&Help"}},
        Insertion{"SettingsBeforeCalibration", {"&File", "&Calibration", "&Help"}, htSettings,
                  {"&File", "&Settings", "&Calibration", "&Help"}},
        Insertion{"CalibrationBetweenSettingsAndOptions", {"&File", "&Settings", "&Options", "&Help"}, htCalibration,
                  {"&File", "&Settings", "&Calibration", "&Options", "&Help"}},
        Insertion{"OptionsBeforeHelp", {"&Help", "&Calibration"}, htOptions, {"&Options", "&Help", "&Calibration"}},
        Insertion{"AtTheEndWithoutAMenuToFollow", {"&File", "&Edit"}, htSettings, {"&File", "&Edit", "&Settings"}}),
    RowName());

// Four highlights make three entries: the repeated "&Second" under Settings shares the first one's
// entry, while the same title under Options is a separate group with its own.
TEST_F(MenuBarTest, EntriesFollowThePaintOrderAndAGroupHasOne)
{
    AddTopLevel("&Help");
    Paint("&Second", htSettings);
    Paint("&First", htSettings);
    Paint("&Second", htSettings);
    Paint("&Second", htOptions);
    const TMenuItem* settings = TopLevel("&Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Captions(settings), (QStringList{"&Second", "&First"}));
    EXPECT_EQ(Captions(TopLevel("&Options")), QStringList{"&Second"});
}

TEST_F(MenuBarTest, NamesTakeTheFirstNumberTheMenusOwnerHasFree)
{
    // These components only occupy names in the form. Settings1 pushes the new menu to Settings2.
    // BaseAddress1 and the lower-case baseaddress2 push the entry to BaseAddress3, which shows
    // that names are compared without regard to case.
    for (const char* taken : {"Settings1", "BaseAddress1", "baseaddress2"})
        (new TComponent(&Form))->SetName(QString::fromLatin1(taken));
    Paint("&Base Address", htSettings);
    const TMenuItem* settings = TopLevel("&Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "Settings2");
    EXPECT_EQ(settings->Owner(), &Form);
    EXPECT_EQ(Names(settings), QStringList{"BaseAddress3"});
    EXPECT_EQ(settings->Items(0)->Owner(), &Form);
}

// The type's menu is made even though nothing goes into it, so code walking a menu's entries must
// cope with a count of zero.
TEST_F(MenuBarTest, AnEmptyTitleMakesTheTypesMenuButNoEntry)
{
    Paint("", htCalibration);
    const TMenuItem* calibration = TopLevel("&Calibration");
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(calibration->Count(), 0);
    EXPECT_EQ(calibration->Name(), "Calibration1");
}

// The caption is kept as it is, but "8/16" yields no usable component name, so the name stays
// empty rather than becoming a bare number.
TEST_F(MenuBarTest, ATitleWithoutLettersGivesAnEntryWithoutAName)
{
    Paint("8/16", htSettings);
    const TMenuItem* settings = TopLevel("&Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Captions(settings), QStringList{"8/16"});
    EXPECT_TRUE(settings->Items(0)->Name().isEmpty());
}

// The bar's first frame holds the entries already: the board adds them as it
// prepares its first paint, before any circle paints; a circle added after
// that joins at its own first paint.
TEST_F(MenuBarTest, TheBoardJoinsItsHighlightsToTheMenuBeforeTheyPaint)
{
    // No type is set, yet the entry is expected under Settings, so that is where a highlight of
    // the default type goes.
    auto* base = new TBoardHighlight(&Form);
    base->SetTitle("&Base");
    base->SetParent(Board);
    Board->PrepareFirstPaint();
    EXPECT_EQ(base->HostMenu(), Menu);
    ASSERT_NE(TopLevel("&Settings"), nullptr);
    EXPECT_EQ(Captions(TopLevel("&Settings")), QStringList{"&Base"});
    EXPECT_EQ(base->IdleLook().Width(), 0); // its looks wait for its paint
    Paint("&IRQ", htSettings);
    EXPECT_EQ(Captions(TopLevel("&Settings")), (QStringList{"&Base", "&IRQ"}));
}

// The main window after its first paint.
class MainMenuTest : public ::testing::Test {
protected:
    // The paint fills the menu bar. Without it the Settings menu would not exist yet and the index
    // in Settings() would point at Help.
    MainMenuTest() { Board()->PaintToImage(); }
    TBoardImage* Board() const { return qobject_cast<TBoardImage*>(Form.FindComponent("BoardImage1")); }
    // Gives null both for an unknown name and for a component of another class.
    TBoardHighlight* Highlight(const char* Name) const
    {
        return qobject_cast<TBoardHighlight*>(Form.FindComponent(QString::fromLatin1(Name)));
    }
    TMenuItem* Settings() const { return Form.Menu()->Items()->Items(1); }

    TestCursorPos Cursor{{0, 0}};
    TMainForm Form{nullptr};
};

TEST_F(MainMenuTest, TheSettingsMenuListsTheFourSettingsBetweenFileAndHelp)
{
    EXPECT_EQ(Captions(Form.Menu()->Items()), (QStringList{"&File", "&Settings", "&Help"}));
    EXPECT_EQ(Settings()->Name(), "Settings1");
    EXPECT_EQ(Captions(Settings()),
              (QStringList{"&Base Address", "&IRQ Level", "Interrupt &Enabling", "&Slot 8/Wait State"}));
    // The ampersand, the spaces and the slash are dropped from the title and a number is added:
    // "&Slot 8/Wait State" becomes Slot8WaitState1.
    EXPECT_EQ(Names(Settings()), (QStringList{"BaseAddress1", "IRQLevel1", "InterruptEnabling1", "Slot8WaitState1"}));
}

// From and To are component names, not menu captions. Button is a member pointer, so one test body
// serves both directions.
struct Walk {
    std::string Name;
    const char* From;
    void (TBoardHighlight::*Button)(TObject*);
    const char* To;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.Name; }

class WalkTest : public MainMenuTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(WalkTest, PreviousAndNextCloseThisPopupAndOpenTheNeighboursPinned)
{
    const Walk& row = GetParam();
    TBoardHighlight* from = Highlight(row.From);
    TBoardHighlight* to = Highlight(row.To);
    from->MenuEntryClick(from);
    ASSERT_TRUE(from->Popup() && from->Popup()->Visible());
    (from->*row.Button)(from->Popup());
    EXPECT_FALSE(from->Popup()->Visible());
    ASSERT_NE(to->Popup(), nullptr);
    EXPECT_TRUE(to->Popup()->Visible());
    EXPECT_TRUE(to->Pinned());
    // Checks every entry, not just the target's: the check mark must have left the old entry as
    // well as reached the new one.
    for (int i = 0; i < Settings()->Count(); ++i)
        EXPECT_EQ(Settings()->Items(i)->Checked(), Settings()->Items(i)->Caption() == to->Title()) << i;
}

// The walk is a ring over the four entries: Next from index 3 comes to index 0, and Previous from
// index 0 comes to index 3.
INSTANTIATE_TEST_SUITE_P(
    Steps, WalkTest,
    ::testing::Values(Walk{"NextFromTheFirst", "Base", &TBoardHighlight::NextClick, "IRQ"},
                      Walk{"PreviousFromTheSecond", "IRQ", &TBoardHighlight::PreviousClick, "Base"},
                      Walk{"NextFromTheLastOpensTheFirst", "WaitSlot8Highlight", &TBoardHighlight::NextClick, "Base"},
                      Walk{"PreviousFromTheFirstOpensTheLast", "Base", &TBoardHighlight::PreviousClick,
                           "WaitSlot8Highlight"}),
    RowName());

TEST_F(MainMenuTest, DoneClosesThePopupAndClearsTheCheckMark)
{
    TBoardHighlight* base = Highlight("Base");
    // Entry 0 is the one that belongs to the highlight named Base, so clicking it opens the popup
    // examined below.
    Settings()->Items(0)->Click();
    ASSERT_TRUE(base->Popup()->Visible());
    EXPECT_TRUE(Settings()->Items(0)->Checked());
    base->DoneClick(base->Popup());
    EXPECT_FALSE(base->Popup()->Visible());
    EXPECT_FALSE(Settings()->Items(0)->Checked());
    EXPECT_FALSE(base->Lit());
}

// Esc leaves the popup as Done does, from the address box, whose key filter
// takes every control character, from a button and from the memo.
struct EscFocus {
    const char* Name;
    const char* Control;
};

class EscTest : public MainMenuTest, public ::testing::WithParamInterface<EscFocus> {};

TEST_P(EscTest, EscClosesThePopupAsDoneWhereverTheFocusIs)
{
    TBoardHighlight* base = Highlight("Base");
    Settings()->Items(0)->Click();
    TPopupForm* popup = base->Popup();
    ASSERT_TRUE(popup->Visible());
    // The controls shown in the popup do not all have the same owner, so the name is looked up in
    // the main form first and then in the popup.
    auto* focused = qobject_cast<TWinControl*>(Form.FindComponent(QString::fromLatin1(GetParam().Control)));
    if (!focused)
        focused = qobject_cast<TWinControl*>(popup->FindComponent(QString::fromLatin1(GetParam().Control)));
    ASSERT_NE(focused, nullptr);
    // Qt reports a focus widget only in the active window, so the popup is activated and the
    // events are processed before the focus is checked.
    popup->Window()->activateWindow();
    focused->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), focused->Peer());
    // The event carries the escape character as text as well as the key code, so a filter that
    // looks at characters meets it as it would a real key press.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(QApplication::focusWidget(), &esc);
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(Settings()->Items(0)->Checked());
    EXPECT_FALSE(base->Lit());
}

INSTANTIATE_TEST_SUITE_P(Focus, EscTest,
    ::testing::Values(EscFocus{"AddressBox", "BaseEdit"}, EscFocus{"NextButton", "NextButton"},
        EscFocus{"Memo", "StatusMemo"}),
    RowName());

// The popup opens with its panel focused, which set the panel up; Tab then
// walks the panel's controls in the layout's order, the buttons and the
// memo, and round again to the panel's first control.
struct TabWalk {
    const char* Name;
    const char* Highlight;
    // The first name is where the focus stands on opening, before any Tab. Seven stops therefore
    // take six Tabs, the last of which proves the wrap.
    QStringList Stops;
};

class TabWalkTest : public MainMenuTest, public ::testing::WithParamInterface<TabWalk> {
protected:
    // The focus may sit on a widget inside a control, so the parents are climbed until one belongs
    // to a control. The result is empty when nothing has the focus.
    static QString FocusedName()
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (TWinControl* control = TWinControl::FromPeer(w))
                return control->Name();
        return {};
    }
};

TEST_P(TabWalkTest, TabVisitsThePopupsControlsInTheLayoutsOrder)
{
    TBoardHighlight* highlight = Highlight(GetParam().Highlight);
    highlight->MenuEntryClick(highlight);
    highlight->Popup()->Window()->activateWindow();
    QApplication::processEvents();
    QStringList visited{FocusedName()};
    for (qsizetype i = 1; i < GetParam().Stops.size(); ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        // The focus widget is asked for anew on each turn, since the previous Tab has moved it.
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        visited << FocusedName();
    }
    EXPECT_EQ(visited, GetParam().Stops);
}

INSTANTIATE_TEST_SUITE_P(Popups, TabWalkTest,
    ::testing::Values(TabWalk{"BaseAddress", "Base",
                          {"BasePanel", "BaseEdit", "PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                              "BaseEdit"}},
        TabWalk{"IRQLevel", "IRQ",
            {"IRQPanel", "IRQBox", "PreviousButton", "NextButton", "DoneButton", "StatusMemo", "IRQBox"}},
        TabWalk{"InterruptEnabling", "IEnable",
            {"IEnablePanel", "IEnableBox", "PreviousButton", "NextButton", "DoneButton", "StatusMemo", "IEnableBox"}},
        TabWalk{"Slot8WaitState", "WaitSlot8Highlight",
            {"WaitSlot8Panel", "Slot8Box", "WaitBox", "PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                "Slot8Box"}}),
    RowName());

// With one entry the neighbour on either side is the entry itself, so the step closes the popup
// and must open it again, pinned and checked.
TEST_F(PopupBoardTest, InAMenuOfOneEntryPreviousAndNextOpenTheSamePopupAgain)
{
    TMenuItem* options = Menu->Items()->Items(2);
    ASSERT_EQ(options->Caption(), "&Options");
    ASSERT_EQ(options->Count(), 1);
    for (const bool next : {true, false}) {
        options->Items(0)->Click();
        TPopupForm* popup = Info->Popup();
        if (next)
            Info->NextClick(popup);
        else
            Info->PreviousClick(popup);
        EXPECT_EQ(Info->Popup(), popup);
        EXPECT_TRUE(popup->Visible());
        EXPECT_TRUE(Info->Pinned());
        EXPECT_TRUE(options->Items(0)->Checked());
        // Closed for the next turn, where the click has to open it: clicking an entry that is
        // still checked would close the popup instead.
        popup->Close();
    }
}

// The entry belongs to Alpha1, painted first; the popup to whichever member
// the mouse entered first.
class EntryClickTest : public PopupBoardTest {
protected:
    TMenuItem* AlphaEntry() const { return Menu->Items()->Items(1)->Items(0); }
};

TEST_F(EntryClickTest, ACheckedEntryClosesThePopupWhereverItLives)
{
    Alpha2->Perform(CM_MOUSEENTER);
    // Entering alone opens the popup unpinned; the click pins it, which sets the check mark this
    // test starts from.
    Alpha2->Click();
    ASSERT_TRUE(AlphaEntry()->Checked());
    AlphaEntry()->Click();
    EXPECT_FALSE(Alpha2->Popup()->Visible());
    EXPECT_FALSE(AlphaEntry()->Checked());
    EXPECT_FALSE(Alpha1->Lit() || Alpha2->Lit());
}

TEST_F(EntryClickTest, AnUncheckedEntryOpensThePopupPinnedAndChecked)
{
    // No mouse has entered the group, so there is no popup to reuse and the entry's own highlight,
    // Alpha1, makes one.
    AlphaEntry()->Click();
    ASSERT_NE(Alpha1->Popup(), nullptr);
    EXPECT_TRUE(Alpha1->Popup()->Visible());
    EXPECT_TRUE(Alpha1->Pinned());
    EXPECT_FALSE(Alpha1->Popup()->CloseOnLeave());
    EXPECT_TRUE(AlphaEntry()->Checked());
}

TEST_F(EntryClickTest, AnUncheckedEntryPinsAPopupTheMouseOpened)
{
    Alpha2->Perform(CM_MOUSEENTER);
    ASSERT_FALSE(Alpha2->Pinned());
    AlphaEntry()->Click();
    EXPECT_TRUE(Alpha2->Pinned());
    EXPECT_TRUE(Alpha2->Popup()->Visible());
    // The entry found the popup that Alpha2 already had and pinned it; a second popup for the same
    // group would show up here.
    EXPECT_EQ(Alpha1->Popup(), nullptr);
    EXPECT_TRUE(AlphaEntry()->Checked());
}

TEST_F(EntryClickTest, AStepFromAHighlightWithoutAnEntryDoesNothingButDoneCloses)
{
    Beta->Perform(CM_MOUSEENTER);
    Beta->Click();
    // The entry was made under the old title, so after the renaming no entry matches and a step
    // has no place to start from. Done needs no entry and still closes the popup.
    Beta->SetTitle("&Renamed");
    Beta->NextClick(Beta->Popup());
    EXPECT_TRUE(Beta->Popup()->Visible());
    EXPECT_EQ(Alpha1->Popup(), nullptr);
    Beta->DoneClick(Beta->Popup());
    EXPECT_FALSE(Beta->Popup()->Visible());
}

} // namespace
