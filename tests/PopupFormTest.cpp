// The popup window as its highlight builds it: the panel moved in, the
// memo, buttons and status strip around it with their names, places and
// anchors, the first size kept as the least, and where the window opens.

#include "PopupBoard.h"
#include "QtPrinters.h"
#include "RowNames.h"
#include "SetupSupporter.h"
#include "template.h"

#include <QMainWindow>

namespace {

template <class T>
T* Child(const TForm* Form, const char* Name)
{
    return qobject_cast<T*>(Form->FindComponent(QString::fromLatin1(Name)));
}

struct Placed {
    const char* Name;
    TRect Bounds;
    TAnchors Anchors;
};

// Offscreen every window has a two-pixel frame on each side, known before
// the window is first shown.
constexpr int FrameWidth = 4, FrameHeight = 4;

// As built, before the window is shown, its frame already known.
TEST_F(PopupBoardTest, ThePopupHoldsThePanelTheTextTheButtonsAndTheStatusStrip)
{
    AlphaPanel->SetMemoHeight(70);
    AlphaPanel->SetFinalAnchors(TAnchors(akLeft) | akTop | akRight);
    const TPopupForm* popup = new TPopupForm(Alpha1);
    EXPECT_EQ(popup->Owner(), Alpha1);
    EXPECT_EQ(popup->Highlight(), Alpha1);
    // Client height: panel 116, 32, memo 70 and the strip's 19; the width
    // is raised from the panel's 161 to the least outer width, 194, which
    // leaves the button row more than its 188 on this frame.
    ASSERT_EQ(popup->ClientHeight(), 237);
    ASSERT_EQ(popup->ClientWidth(), 194 - FrameWidth);
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(popup->Position(), poDesigned);

    EXPECT_EQ(AlphaPanel->Parent(), popup);
    // Anchored right as well, the panel has grown with the window to 190.
    EXPECT_EQ(AlphaPanel->BoundsRect(), (TRect{0, 0, 190, 116}));
    EXPECT_TRUE(AlphaPanel->Visible());
    EXPECT_TRUE(AlphaPanel->InPopup());
    EXPECT_EQ(AlphaPanel->Anchors(), TAnchors(akLeft) | akTop | akRight);
    EXPECT_EQ(AlphaPanel->Owner(), &Form);

    const TAnchors bottom = akBottom;
    const Placed expected[] = {
        {"StatusMemo", {6, 117, 184, 187}, TAnchors(akLeft) | akTop | akRight | akBottom},
        {"PreviousButton", {6, 193, 64, 218}, TAnchors(akLeft) | akBottom},
        {"NextButton", {66, 193, 124, 218}, bottom},
        {"DoneButton", {126, 193, 184, 218}, TAnchors(akRight) | akBottom},
        {"PopupStatus", {0, 218, 190, 237}, TAnchors(akLeft) | akRight | akBottom},
    };
    for (const Placed& p : expected) {
        SCOPED_TRACE(p.Name);
        const TControl* control = Child<TControl>(popup, p.Name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Parent(), popup);
        EXPECT_EQ(control->Owner(), popup);
        EXPECT_EQ(control->BoundsRect(), p.Bounds);
        EXPECT_EQ(control->Anchors(), p.Anchors);
    }
    EXPECT_EQ(Child<TButton>(popup, "PreviousButton")->Caption(), "Previous");
    EXPECT_EQ(Child<TButton>(popup, "NextButton")->Caption(), "Next");
    EXPECT_EQ(Child<TButton>(popup, "DoneButton")->Caption(), "Done");
    TMemo* memo = Child<TMemo>(popup, "StatusMemo");
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Lines()->Text(), AlphaPanel->Lines()->Text());
    EXPECT_EQ(popup->PopupStatus(), Child<TStatusBar>(popup, "PopupStatus"));
    EXPECT_EQ(popup->PopupStatus()->Align(), alNone);
    ASSERT_EQ(popup->PopupStatus()->Panels()->Count(), 1);
    EXPECT_EQ(popup->PopupStatus()->Panels()->Items(0)->Bevel(), pbNone);
    EXPECT_TRUE(popup->PopupStatus()->Panels()->Items(0)->Text().isEmpty());
}

TEST_F(PopupBoardTest, TheButtonsStepAndCloseThroughTheHighlight)
{
    Alpha1->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Alpha1->Popup();
    Child<TButton>(popup, "NextButton")->Click();
    ASSERT_NE(Beta->Popup(), nullptr);
    EXPECT_TRUE(Beta->Popup()->Visible() && Beta->Pinned());
    EXPECT_FALSE(popup->Visible());
    Child<TButton>(Beta->Popup(), "PreviousButton")->Click();
    EXPECT_TRUE(popup->Visible() && Alpha1->Pinned());
    Child<TButton>(popup, "DoneButton")->Click();
    EXPECT_FALSE(popup->Visible());
}

TEST_F(PopupBoardTest, ThePopupCannotBeMadeSmallerThanItsFirstSize)
{
    Alpha1->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Alpha1->Popup();
    const int width = popup->Width(), height = popup->Height();
    popup->SetBounds(popup->Left(), popup->Top(), 100, 100);
    EXPECT_EQ(popup->Width(), width);
    EXPECT_EQ(popup->Height(), height);
    popup->SetBounds(popup->Left(), popup->Top(), 300, 400);
    EXPECT_EQ(popup->Width(), 300);
}

TEST_F(PopupBoardTest, WithoutAPanelThePopupOpensUnderTheBoardWithDoneFocused)
{
    Beta->SetRadioPanel(nullptr);
    Beta->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Beta->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->BoundsRect(), (TRect{200, 488, 394, 629}));
    EXPECT_TRUE(Child<TMemo>(popup, "StatusMemo")->Lines()->Text().isEmpty());
    EXPECT_EQ(BetaPanel->Parent(), &Form);
    RunUntil([&] { return popup->ActiveControl() != nullptr; });
    EXPECT_EQ(popup->ActiveControl(), popup->DoneButton());
}

struct Placement {
    std::string Name;
    TPoint Panel; // where the panel lies on the form
    QSize Screen;
    TPoint Popup;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.Name; }

class PlacementTest : public PopupBoardTest, public ::testing::WithParamInterface<Placement> {};

// The board, laid out at 100, 40, stands at 200, 150: a popup opens where
// its panel lay, shifted by those 100 and 110, then is kept on the screen.
TEST_P(PlacementTest, ThePopupOpensOverItsPanelsPlaceKeptOnTheScreen)
{
    const Placement& row = GetParam();
    TestScreenSize screen(row.Screen);
    AlphaPanel->SetBounds(row.Panel.X, row.Panel.Y, 161, 116);
    Alpha1->Perform(CM_MOUSEENTER);
    const TPopupForm* popup = Alpha1->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((TPoint{popup->Left(), popup->Top()}), row.Popup);
}

const QSize Screen1280(1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Edges, PlacementTest,
    ::testing::Values(Placement{"OverThePanel", {20, 200}, Screen1280, {120, 310}},
                      Placement{"LeftOfTheScreen", {-150, 200}, Screen1280, {0, 310}},
                      Placement{"AboveTheScreen", {20, -200}, Screen1280, {120, 0}},
                      Placement{"PastTheRightEdge", {1100, 200}, Screen1280, {1280 - 194, 310}},
                      Placement{"PastTheBottomEdge", {20, 800}, Screen1280, {120, 1024 - 225 - FrameHeight}},
                      Placement{"LargerThanTheScreen", {20, 200}, QSize(150, 200),
                                {150 - 194, 200 - 225 - FrameHeight}}),
    RowName());

// The program's main window, the pointer away from it.
class MainWindowPopupTest : public ::testing::Test {
protected:
    TestCursorPos Cursor{{0, 0}};
    TMainForm Form{nullptr};
    const TestMainForm Main{&Form};
    TBoardHighlight* Base = qobject_cast<TBoardHighlight*>(Form.FindComponent("Base"));
};

TEST_F(MainWindowPopupTest, TheBaseAddressPopupIs194WideOutsideWithAClientHeightOf225)
{
    auto* board = qobject_cast<TBoardImage*>(Form.FindComponent("BoardImage1"));
    Form.Show();
    RunUntil([&] { return board->DesignPositionCaptured(); });
    Base->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Base->Popup();
    ASSERT_NE(popup, nullptr);
    const QMainWindow* window = popup->Window();
    RunUntil([&] { return window->geometry() != window->frameGeometry(); });
    EXPECT_EQ(window->frameGeometry().width(), 194);
    EXPECT_EQ(window->centralWidget()->height(), 225);
    EXPECT_EQ(popup->Caption(), "Base Address");
    EXPECT_EQ((TPoint{popup->Left(), popup->Top()}), (TPoint{board->Left() - 96, board->Top() + 110}));
}

// The help window's Start begins the tour: the address popup opens pinned,
// again after the help window was brought back from the menu.
TEST_F(MainWindowPopupTest, StartInTheHelpWindowOpensAndPinsTheBaseAddressPopupEachTime)
{
    auto* supporter = qobject_cast<TSetupSupporter*>(Form.FindComponent("SetSup"));
    Form.Show();
    RunUntil([&] { return supporter->HelpForm() && supporter->HelpForm()->Visible(); });
    for (int round = 0; round < 2; ++round) {
        supporter->HelpForm()->StartButton()->Click();
        EXPECT_FALSE(supporter->HelpForm()->Visible());
        ASSERT_NE(Base->Popup(), nullptr);
        EXPECT_TRUE(Base->Popup()->Visible());
        EXPECT_TRUE(Base->Pinned());
        // The menu entries come with the board's first paint.
        auto* entry = qobject_cast<TMenuItem*>(Form.FindComponent("BaseAddress1"));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->Checked());
        Base->Popup()->Close();
        Form.Howtousethisprogram1Click(&Form);
    }
}

} // namespace
