#include "PopupForm.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "Screen.h"

#include <algorithm>
#include <functional>

namespace {

// A popup never gets smaller than this, whatever its panel.
constexpr int MinimumWidth = 194, MinimumHeight = 122;
// The width of the button row: Previous, Next and Done apart. The minimum
// width leaves it on a three-pixel frame; a wider frame widens the window.
constexpr int MinimumClientWidth = 188;
// Without a panel: the memo's height and the window's outer height.
constexpr int DefaultMemoHeight = 58, PanelLessHeight = 141;
constexpr int StatusHeight = 19;
constexpr int ButtonWidth = 58, ButtonHeight = 25;
// From the client area's bottom edge to the buttons' top: the buttons end
// where the status strip begins.
constexpr int ButtonRowOffset = 44;
constexpr int Margin = 6;
// The panel's height, then this, the memo and the status strip make the
// client height: a gap over the memo, one under it and the buttons.
constexpr int BetweenPanelAndStatus = 32;

constexpr TAnchors AllSides = TAnchors(akLeft) | akTop | akRight | akBottom;

template <class T>
T* AddControl(TForm* Form, const char* Name, TRect Bounds, TAnchors Anchors)
{
    auto* control = new T(Form);
    control->SetName(QString::fromLatin1(Name));
    control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    control->SetParent(Form);
    control->SetAnchors(Anchors);
    return control;
}

TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }

} // namespace

TPopupForm::TPopupForm(TBoardHighlight* Highlight)
    : TForm(Highlight)
    , FHighlight(Highlight)
{
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);
    ExpectFrame();
    TRadioPanel* panel = Highlight->RadioPanel();
    const int memoHeight = panel ? panel->MemoHeight() : DefaultMemoHeight;
    TPoint panelPlace;
    if (panel) {
        SetOnActivate(panel->OnActivate());
        SetOnDeactivate(panel->OnDeactivate());
        panelPlace = TakePanel(panel);
    } else {
        SetBounds(Left(), Top(), MinimumWidth, PanelLessHeight);
    }
    SetCaption(Highlight->PopupCaption());
    KeepFirstSizeAsMinimum();
    SetTag(int(Highlight->HighlightType()));
    // The window opens exactly where it is placed.
    SetPosition(poDesigned);
    PlaceFrom(panelPlace, panel);
    SetOnClose(std::bind_front(&TBoardHighlight::PopupClosed, Highlight));
    AddStatusStrip();
    AddButtons();
    AddMemo(memoHeight, panel);
    KeepOnScreen();
}

bool TPopupForm::CursorInside() const
{
    const TPoint cursor = Mouse->CursorPos();
    return BoundsRect().Contains(cursor.X, cursor.Y);
}

void TPopupForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ACTIVATE:
        // Taken whole: the form's own activation events come through CM_ACTIVATE.
        FHighlight->SetPopupActive(Message.WParam != WA_INACTIVE, true);
        Message.Result = 0;
        return;
    case CM_MOUSELEAVE:
        // Leaves of the controls inside come up here too, with the cursor
        // still on the window.
        if (FCloseOnLeave && !CursorInside()) {
            Close();
            return;
        }
        break;
    default:
        break;
    }
    TForm::WndProc(Message);
}

TPoint TPopupForm::TakePanel(TRadioPanel* Panel)
{
    const TPoint place{Panel->Left(), Panel->Top()};
    Panel->SetBounds(0, 0, Panel->Width(), Panel->Height());
    Panel->SetVisible(true);
    SetClientWidth(Panel->Width());
    SetClientHeight(Panel->Height() + BetweenPanelAndStatus + Panel->MemoHeight() + StatusHeight);
    Panel->SetParent(this);
    Panel->SetAnchors(Panel->FinalAnchors());
    Panel->SetInPopup(true);
    return place;
}

// The user may enlarge the popup but not shrink it below its first size.
void TPopupForm::KeepFirstSizeAsMinimum()
{
    SetWidth(std::max({MinimumWidth, Width(), MinimumClientWidth + Width() - ClientWidth()}));
    SetHeight(std::max(MinimumHeight, Height()));
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMinHeight(Height());
}

// The board image's position inside the main window's client area serves as
// a screen position: the popup opens over the place its panel has in the
// layout, shifted as far as the board image has moved since its first paint.
// Without a panel it opens under the board image's left edge.
void TPopupForm::PlaceFrom(TPoint PanelPlace, bool HasPanel)
{
    const TControl* parent = FHighlight->Parent();
    if (!parent)
        return;
    int dx = 0, dy = 0;
    if (const auto* board = IsClassName(parent, "TBoardImage") ? qobject_cast<const TBoardImage*>(parent) : nullptr) {
        dx = board->DesignLeft() - PanelPlace.X;
        dy = board->DesignTop() - PanelPlace.Y;
    }
    if (!HasPanel) {
        dx = 0;
        dy = -(parent->Height() + 38);
    }
    // On a desktop of several monitors, on the main window's.
    const TRect monitor = Screen->MonitorRect();
    SetBounds(monitor.Left + parent->Left() - dx, monitor.Top + parent->Top() - dy, Width(), Height());
}

void TPopupForm::AddStatusStrip()
{
    FPopupStatus = AddControl<TStatusBar>(this, "PopupStatus", Bounds(0, ClientHeight() - StatusHeight, ClientWidth(), StatusHeight),
                                          TAnchors(akLeft) | akRight | akBottom);
    FPopupStatus->SetAlign(alNone);
    FPopupStatus->Panels()->Add()->SetBevel(pbNone);
}

void TPopupForm::AddButtons()
{
    struct TButtonPlace {
        const char* Caption;
        const char* Name;
        int Left;
        TAnchors Anchors;
        void (TBoardHighlight::*Click)(TObject*);
    };
    const int top = ClientHeight() - ButtonRowOffset;
    // Next stays centred as the window grows.
    const TButtonPlace places[] = {
        {"Previous", "PreviousButton", Margin, TAnchors(akLeft) | akBottom, &TBoardHighlight::PreviousClick},
        {"Next", "NextButton", (ClientWidth() - ButtonWidth) / 2, akBottom, &TBoardHighlight::NextClick},
        {"Done", "DoneButton", ClientWidth() - ButtonWidth - Margin, TAnchors(akRight) | akBottom,
         &TBoardHighlight::DoneClick},
    };
    for (const TButtonPlace& place : places) {
        auto* button = AddControl<TButton>(this, place.Name, Bounds(place.Left, top, ButtonWidth, ButtonHeight), place.Anchors);
        button->SetCaption(QString::fromLatin1(place.Caption));
        button->SetOnClick(std::bind_front(place.Click, FHighlight));
    }
    FDoneButton = qobject_cast<TButton*>(FindComponent(QStringLiteral("DoneButton")));
    // Esc leaves the popup as Done does, as it leaves every step of a guided tour.
    FDoneButton->SetCancel(true);
}

// Between the panel and the buttons, and growing with the window.
void TPopupForm::AddMemo(int MemoHeight, const TRadioPanel* Panel)
{
    const int top = FDoneButton->Top() - Margin - MemoHeight;
    auto* memo = AddControl<TMemo>(this, "StatusMemo", Bounds(Margin, top, ClientWidth() - 2 * Margin, MemoHeight), AllSides);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    if (Panel)
        memo->Lines()->Assign(*Panel->Lines());
}

// Each axis is corrected once: a window larger than the screen keeps its
// far edge on the screen and its near edge off it. The screen is what the
// window manager leaves to windows: its taskbar is no place for a popup,
// and it would move one off it anyway.
void TPopupForm::KeepOnScreen()
{
    auto onScreen = [](int start, int size, int screenStart, int screenSize) {
        if (start < screenStart)
            return screenStart;
        return start + size > screenStart + screenSize ? screenStart + screenSize - size : start;
    };
    const TRect area = Screen->WorkAreaRect();
    SetBounds(onScreen(Left(), Width(), area.Left, area.Width()), onScreen(Top(), Height(), area.Top, area.Height()),
              Width(), Height());
}
