// The highlight's popup: hover opens it, a click pins it, leaving closes it
// unless the mouse went onto the popup, and its activation lights the group.
// Every member of a group hears what one of them hears.

#include "BoardHighlight.h"

#include "Accessible.h"
#include "BoardImage.h"
#include "Screen.h"

void TBoardHighlight::WndProc(TMessage& Message)
{
    // Neither notification goes on to the standard handling.
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        MouseEnter(Message.WParam);
        break;
    case CM_MOUSELEAVE:
        MouseLeave(Message.WParam);
        break;
    default:
        TGraphicControl::WndProc(Message);
        break;
    }
}

void TBoardHighlight::MouseEnter(WPARAM RelayFlag)
{
    if (FLit)
        return;
    SetLit(true);
    if (FCreatePopup)
        OpenPopup();
    if (RelayFlag == RelayedByGroup)
        return;
    WalkBoardGroup([](TBoardHighlight* member) { member->Perform(CM_MOUSEENTER, RelayedByGroup); });
}

// Lit stays: only the popup's closing puts the group out.
void TBoardHighlight::MouseLeave(WPARAM RelayFlag)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        // The mouse went onto the popup, its caption bar included: open
        // until the mouse leaves the popup too.
        if (FPopup->CursorInside()) {
            FPopup->SetCloseOnLeave(true);
            PinGroup();
        } else {
            FPopup->Close();
        }
    }
    if (RelayFlag == RelayedByGroup)
        return;
    WalkBoardGroup([](TBoardHighlight* member) { member->Perform(CM_MOUSELEAVE, RelayedByGroup); });
}

// The popup may have closed with the pointer still on the circle, which
// then hears no new entry: the click opens it again as the entry would
// have, so a pinned popup is always a shown one. The board's keyboard
// focus follows the click.
void TBoardHighlight::Click()
{
    if (auto* board = qobject_cast<TBoardImage*>(Parent()))
        board->HighlightClicked(this);
    TGraphicControl::Click();
    if (!FLit)
        Perform(CM_MOUSEENTER);
    PinGroup();
}

void TBoardHighlight::OpenPopup()
{
    if (FPopup) {
        if (!FPopup->Visible())
            FPinned = false;
        FPopup->Show();
        return;
    }
    // The first member to open the group's popup owns it; the others find
    // it here, shown or hidden.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (const TForm* form = Screen->Forms(i); form->Caption() == FPopupCaption && form->Tag() == int(FHighlightType))
            return;
    FPopup = new TPopupForm(this);
    FPinned = false;
    FPopup->Show();
    // Focus entering the panel raises its OnEnter, where the host sets the
    // panel's controls up.
    TWinControl* focused = FRadioPanel ? static_cast<TWinControl*>(FRadioPanel) : FPopup->DoneButton();
    focused->SetFocus();
    FPopup->SetFocus();
}

void TBoardHighlight::PinGroup()
{
    if (FPopup) {
        FPinned = true;
        CheckMenuEntry(true);
    }
    WalkBoardGroup([](TBoardHighlight* member) { member->PinPopup(); });
    WalkBoardGroup([](TBoardHighlight* member) { AccessibleChanged(member); });
}

void TBoardHighlight::PinPopup()
{
    if (!FPopup)
        return;
    FPinned = true;
    CheckMenuEntry(true);
    FPopup->SetFocus();
}

// The popup hides, keeping Pinned until it is shown again.
void TBoardHighlight::PopupClosed(TObject*, TCloseAction&)
{
    CheckMenuEntry(false);
    FPopup->SetCloseOnLeave(false);
    Unlight();
    WalkBoardGroup([](TBoardHighlight* member) { member->Unlight(); });
}

// Each member moved to the front leaves the child list's end, so the walk
// stays at its index and the list it has left to see is one shorter.
void TBoardHighlight::SetPopupActive(bool Value, bool Relay)
{
    if (StoreIfChanged(FPopupActive, Value))
        Invalidate();
    BringToFront();
    if (!Relay || !OnBoardImage())
        return;
    TWinControl* board = Parent();
    int count = board->ControlCount();
    for (int i = 0; i < count && i < board->ControlCount();) {
        TBoardHighlight* member = AsHighlight(board->Controls(i));
        if (member && member != this && InGroupWith(member)) {
            member->SetPopupActive(Value, false);
            --count;
        } else {
            ++i;
        }
    }
}
