// The highlight's popup: hover, leave, click and close through the states a
// group goes through, one popup per group, the duplicate check, activation
// lighting the group, and the first popup the board image opens.

#include "PopupBoard.h"
#include "QtPrinters.h"
#include "RowNames.h"

#include <QMainWindow>
#include <QTest>
#include <vector>

namespace {

enum class Step {
    EnterAlpha1,
    EnterAlpha2,
    ClickAlpha1,
    // Alpha1 reports the mouse gone, which is now outside every window, on
    // the popup's caption bar, or on its client area.
    LeaveAlpha1ToOutside,
    LeaveAlpha1OntoCaption,
    LeaveAlpha1OntoClient,
    // The mouse leaves the panel inside the popup for the popup's client area.
    LeavePanelInsidePopup,
    LeavePopupToOutside,
    CloseBox,
};

struct GroupState {
    bool Shown, Pinned, CloseOnLeave, Lit, Checked;
    bool operator==(const GroupState&) const = default;
};

void PrintTo(const GroupState& s, std::ostream* os)
{
    *os << "{shown " << s.Shown << ", pinned " << s.Pinned << ", close on leave " << s.CloseOnLeave << ", lit "
        << s.Lit << ", checked " << s.Checked << '}';
}

struct HoverCase {
    std::string Name;
    std::vector<Step> Steps;
    GroupState After;
};

void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.Name; }

class HoverTest : public PopupBoardTest, public ::testing::WithParamInterface<HoverCase> {
protected:
    TPopupForm* GroupPopup() const { return Alpha1->Popup() ? Alpha1->Popup() : Alpha2->Popup(); }
    TBoardHighlight* PopupOwner() const { return Alpha1->Popup() ? Alpha1 : Alpha2; }
    TMenuItem* Entry() const { return Menu->Items()->Items(1)->Items(0); }

    void SendLeave(QWidget* Widget)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Widget, &leave);
    }

    void Run(Step S)
    {
        switch (S) {
        case Step::EnterAlpha1:
            Alpha1->Perform(CM_MOUSEENTER);
            break;
        case Step::EnterAlpha2:
            Alpha2->Perform(CM_MOUSEENTER);
            break;
        case Step::ClickAlpha1:
            Alpha1->Click();
            break;
        case Step::LeaveAlpha1ToOutside:
            Cursor.MoveTo(Outside);
            Alpha1->Perform(CM_MOUSELEAVE);
            break;
        case Step::LeaveAlpha1OntoCaption:
            Cursor.MoveTo(OnCaption(GroupPopup()));
            Alpha1->Perform(CM_MOUSELEAVE);
            break;
        case Step::LeaveAlpha1OntoClient:
            Cursor.MoveTo(OnClient(GroupPopup()));
            Alpha1->Perform(CM_MOUSELEAVE);
            break;
        case Step::LeavePanelInsidePopup:
            Cursor.MoveTo(OnClient(GroupPopup()));
            SendLeave(AlphaPanel->Peer());
            break;
        case Step::LeavePopupToOutside:
            Cursor.MoveTo(Outside);
            SendLeave(GroupPopup()->Window());
            break;
        case Step::CloseBox:
            GroupPopup()->Window()->close();
            break;
        }
    }

    GroupState State() const
    {
        const TPopupForm* popup = GroupPopup();
        return {popup && popup->Visible(), PopupOwner()->Pinned(), popup && popup->CloseOnLeave(),
                Alpha1->Lit() && Alpha2->Lit(), Entry()->Checked()};
    }
};

TEST_P(HoverTest, TheGroupEndsInTheStateItsStepsLeadTo)
{
    for (Step s : GetParam().Steps)
        Run(s);
    EXPECT_EQ(State(), GetParam().After);
    EXPECT_EQ(Alpha1->Lit(), Alpha2->Lit());
}

using S = Step;
const HoverCase HoverCases[] = {
    {"EnteringOpens", {S::EnterAlpha1}, {true, false, false, true, false}},
    {"LeavingToOutsideCloses", {S::EnterAlpha1, S::LeaveAlpha1ToOutside}, {false, false, false, false, false}},
    {"LeavingOntoTheCaptionBarPinsUntilLeave", {S::EnterAlpha1, S::LeaveAlpha1OntoCaption},
     {true, true, true, true, true}},
    {"LeavingOntoTheClientAreaPinsUntilLeave", {S::EnterAlpha1, S::LeaveAlpha1OntoClient},
     {true, true, true, true, true}},
    {"ALeaveInsideThePopupKeepsItOpen", {S::EnterAlpha1, S::LeaveAlpha1OntoClient, S::LeavePanelInsidePopup},
     {true, true, true, true, true}},
    // Pinned keeps its value while the popup is hidden.
    {"LeavingThePopupThenCloses", {S::EnterAlpha1, S::LeaveAlpha1OntoCaption, S::LeavePopupToOutside},
     {false, true, false, false, false}},
    {"AClickPins", {S::EnterAlpha1, S::ClickAlpha1, S::LeaveAlpha1ToOutside}, {true, true, false, true, true}},
    {"APinnedPopupStaysWhenLeft", {S::EnterAlpha1, S::ClickAlpha1, S::LeaveAlpha1ToOutside, S::LeavePopupToOutside},
     {true, true, false, true, true}},
    {"AClickKeepsPinnedUntilLeave",
     {S::EnterAlpha1, S::LeaveAlpha1OntoCaption, S::EnterAlpha1, S::ClickAlpha1, S::LeaveAlpha1ToOutside,
      S::LeavePopupToOutside},
     {false, true, false, false, false}},
    {"TheCloseBoxCloses", {S::EnterAlpha1, S::ClickAlpha1, S::CloseBox}, {false, true, false, false, false}},
    {"AClosedPopupReopensUnpinned", {S::EnterAlpha1, S::ClickAlpha1, S::CloseBox, S::EnterAlpha1},
     {true, false, false, true, false}},
    // Closed with the pointer still on the circle, which hears no new entry.
    {"AClickOnTheCircleReopensTheClosedPopupPinned", {S::EnterAlpha1, S::ClickAlpha1, S::CloseBox, S::ClickAlpha1},
     {true, true, false, true, true}},
    {"TheOtherMemberShowsTheHiddenPopupAgain", {S::EnterAlpha1, S::LeaveAlpha1ToOutside, S::EnterAlpha2},
     {true, false, false, true, false}},
};

INSTANTIATE_TEST_SUITE_P(Steps, HoverTest, ::testing::ValuesIn(HoverCases), RowName());

TEST_F(PopupBoardTest, EnteringOneMemberLightsTheGroupAndOpensOnePopupOwnedByIt)
{
    Alpha2->Perform(CM_MOUSEENTER);
    ASSERT_NE(Alpha2->Popup(), nullptr);
    EXPECT_EQ(Alpha1->Popup(), nullptr);
    EXPECT_EQ(Alpha2->Popup()->Highlight(), Alpha2);
    EXPECT_EQ(Alpha2->Popup()->Owner(), Alpha2);
    EXPECT_TRUE(Alpha1->Lit() && Alpha2->Lit());
    EXPECT_FALSE(Beta->Lit() || Info->Lit());
    EXPECT_EQ(Alpha2->Popup()->Caption(), "Alpha");
    EXPECT_EQ(Alpha2->Popup()->Tag(), int(htSettings));
    EXPECT_EQ(AlphaPanel->Parent(), Alpha2->Popup());
}

TEST_F(PopupBoardTest, WhileTheGroupIsLitEnteringTheOtherMemberChangesNothing)
{
    Alpha1->Perform(CM_MOUSEENTER);
    Alpha1->Click();
    TPopupForm* popup = Alpha1->Popup();
    popup->Hide();
    Alpha2->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(Alpha2->Popup(), nullptr);
}

TEST_F(PopupBoardTest, TheSameTitleOfAnotherTypeGetsAPopupOfItsOwn)
{
    Alpha1->Perform(CM_MOUSEENTER);
    Info->Perform(CM_MOUSEENTER);
    ASSERT_NE(Info->Popup(), nullptr);
    EXPECT_NE(Info->Popup(), Alpha1->Popup());
    EXPECT_EQ(Info->Popup()->Caption(), "Alpha");
    EXPECT_EQ(Info->Popup()->Tag(), int(htOptions));
}

TEST_F(PopupBoardTest, WithoutCreatePopupTheHighlightStaysLitAfterTheMouseLeft)
{
    Beta->SetCreatePopup(false);
    Beta->Perform(CM_MOUSEENTER);
    Beta->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Beta->Popup(), nullptr);
    EXPECT_TRUE(Beta->Lit());
    EXPECT_EQ(BetaPanel->Parent(), &Form);
}

struct Duplicate {
    std::string Name;
    QString Caption;
    int Tag;
    bool AlphaOpens, InfoOpens;
};

void PrintTo(const Duplicate& d, std::ostream* os) { *os << d.Name; }

class DuplicateTest : public PopupBoardTest, public ::testing::WithParamInterface<Duplicate> {};

// A group has one popup because the first member to open one owns it and
// the others find it among the application's forms: so does any form.
TEST_P(DuplicateTest, AnyFormOfThePopupsCaptionAndTypeStopsThePopup)
{
    const Duplicate& row = GetParam();
    TForm other(nullptr);
    other.SetCaption(row.Caption);
    other.SetTag(row.Tag);
    for (TBoardHighlight* h : {Alpha1, Info}) {
        h->Perform(CM_MOUSEENTER);
        EXPECT_TRUE(h->Lit());
    }
    EXPECT_EQ(Alpha1->Popup() != nullptr, row.AlphaOpens);
    EXPECT_EQ(Info->Popup() != nullptr, row.InfoOpens);
}

INSTANTIATE_TEST_SUITE_P(Forms, DuplicateTest,
                         ::testing::Values(Duplicate{"SameCaptionSettingsTag", "Alpha", int(htSettings), false, true},
                                           Duplicate{"SameCaptionOptionsTag", "Alpha", int(htOptions), true, false},
                                           Duplicate{"CaptionWithAmpersand", "&Alpha", int(htSettings), true, true},
                                           Duplicate{"OtherCaption", "Beta", int(htSettings), true, true}),
                         RowName());

// What the group shows, child by child on the board: each highlight's name
// and whether it paints its full look.
QStringList BoardOrder(const TBoardImage* Board)
{
    QStringList order;
    for (int i = 0; i < Board->ControlCount(); ++i)
        order << Board->Controls(i)->Name();
    return order;
}

TEST_F(PopupBoardTest, ActivationLightsTheWholeGroupFullyAndBringsItToTheFront)
{
    Alpha1->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Alpha1->Popup();
    popup->Perform(WM_ACTIVATE, WA_CLICKACTIVE);
    EXPECT_TRUE(Alpha1->PopupActive() && Alpha2->PopupActive());
    EXPECT_FALSE(Beta->PopupActive() || Info->PopupActive());
    EXPECT_EQ(BoardOrder(Board), (QStringList{"Beta", "Info", "Alpha1", "Alpha2"}));
    const QImage shown = Board->PaintToImage();
    for (const TBoardHighlight* h : {Alpha1, Alpha2})
        EXPECT_EQ(shown.copy(h->Left(), h->Top(), h->Width(), h->Height()), h->FullLook().Image()) << h->Name().toStdString();

    popup->Perform(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_FALSE(Alpha1->PopupActive() || Alpha2->PopupActive());
    const QImage after = Board->PaintToImage();
    EXPECT_EQ(after.copy(Alpha2->Left(), Alpha2->Top(), 60, 40), Alpha2->HalfLook().Image());
}

TEST_F(PopupBoardTest, ActivatingAMemberInTheMiddleMovesTheGroupToTheEndInOrder)
{
    Alpha2->SetPopupActive(true, true);
    EXPECT_EQ(BoardOrder(Board), (QStringList{"Beta", "Info", "Alpha2", "Alpha1"}));
    EXPECT_TRUE(Alpha1->PopupActive());
}

TEST_F(PopupBoardTest, TheWindowSystemsActivationReachesTheGroup)
{
    Alpha1->Perform(CM_MOUSEENTER);
    RunUntil([&] { return Alpha2->PopupActive(); });
    EXPECT_TRUE(Alpha1->Popup()->Active());
    EXPECT_TRUE(Alpha2->PopupActive());
    Form.Show();
    RunUntil([&] { return !Alpha2->PopupActive(); });
    EXPECT_FALSE(Alpha1->PopupActive() || Alpha2->PopupActive());
}

TEST_F(PopupBoardTest, TheNewPopupFocusesThePanelWhichHearsItsEntry)
{
    QStringList heard;
    AlphaPanel->SetOnEnter([&](TObject* sender) { heard << static_cast<TComponent*>(sender)->Name() + " entered"; });
    AlphaPanel->SetOnActivate([&](TObject* sender) { heard << static_cast<TComponent*>(sender)->Name() + " active"; });
    Alpha1->Perform(CM_MOUSEENTER);
    Alpha1->Popup()->SetName("Popup");
    RunUntil([&] { return heard.size() == 2; });
    EXPECT_TRUE(heard.contains("Popup active")) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("AlphaPanel entered")) << heard.join(", ").toStdString();
    EXPECT_EQ(Alpha1->Popup()->ActiveControl(), AlphaPanel);
}

// The popup closes once the pointer has left the window, which on the
// window's frame the window system does not say: the form watches it there.
TEST_F(PopupBoardTest, LeavingThePopupOverItsFrameClosesItWhenThePointerLeavesTheFrame)
{
    Alpha1->Perform(CM_MOUSEENTER);
    TPopupForm* popup = Alpha1->Popup();
    Cursor.MoveTo(OnClient(popup));
    Alpha1->Perform(CM_MOUSELEAVE);
    ASSERT_TRUE(popup->CloseOnLeave());
    RunUntil([&] { return popup->Window()->geometry().top() > popup->Top(); });
    const QRect client = popup->Window()->geometry();
    ASSERT_GT(client.top(), popup->Top()) << "the window has no frame";
    Cursor.MoveTo({client.left() + 10, client.top() - 1});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(popup->Window(), &leave);
    QApplication::processEvents();
    EXPECT_TRUE(popup->Visible());
    Cursor.MoveTo(Outside);
    RunUntil([&] { return !popup->Visible(); });
    EXPECT_FALSE(popup->Visible());
}

TEST_F(PopupBoardTest, ShowFirstPopupOpensAndPinsTheFirstHighlightsPopup)
{
    Board->SetFirst(Beta);
    Board->Perform(WM_SHOWFIRSTPOPUP);
    ASSERT_NE(Beta->Popup(), nullptr);
    EXPECT_TRUE(Beta->Popup()->Visible());
    EXPECT_TRUE(Beta->Pinned());
    EXPECT_FALSE(Beta->Popup()->CloseOnLeave());
    EXPECT_TRUE(Menu->Items()->Items(1)->Items(1)->Checked());
}

} // namespace
