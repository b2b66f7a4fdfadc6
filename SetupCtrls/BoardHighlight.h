#pragma once
// A highlight circle: a translucent coloured ring over the card photograph
// that marks one area to set. Its three looks are rendered once, from what
// lies beneath it at its first paint; every later paint copies one of them.
// The mouse on the circle opens its popup window (HighlightPopup.cpp); its
// entry in the main menu opens and pins the popup, and the popup's buttons
// step through the entries (HighlightMenu.cpp).

#include "Graphics.h"
#include "Menus.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "SetupTypes.h"

#include <QPointer>
#include <functional>

class TBoardHighlight : public TGraphicControl {
    Q_OBJECT
    // It paints only its looks, in its ring's colours; a layout gives it no hint text.
    Q_CLASSINFO("Unpublished", "Color,ParentColor,Font,ParentFont,Hint,OnDblClick")
    // Whether entering the circle opens its popup window.
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(SetupTypes::THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    // The setting panel the popup shows.
    Q_PROPERTY(TRadioPanel* RadioPanel READ RadioPanel WRITE SetRadioPanel)
    // The area's name, accelerator marks included.
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    explicit TBoardHighlight(TComponent* Owner);

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool Value) { FCreatePopup = Value; }
    THighlightType HighlightType() const { return FHighlightType; }
    // Takes the type's colour and strengths; the looks keep what they were
    // rendered with.
    void SetHighlightType(THighlightType Value);
    TRadioPanel* RadioPanel() const { return FRadioPanel; }
    // Refuses a panel a highlight of another group holds (telling a designer
    // so); in a designer, offers the new panel to the rest of the group.
    void SetRadioPanel(TRadioPanel* Value);
    // Stores the panel without checks or questions.
    void LinkRadioPanel(TRadioPanel* Value) { FRadioPanel = Value; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    // The title without accelerator marks, for the popup's caption.
    QString PopupCaption() const { return FPopupCaption; }
    // The title as an identifier, for the name of its menu entry.
    QString MenuNameBase() const { return FMenuNameBase; }

    TColor RingColor() const { return FRingColor; }
    float IdleStrength() const { return FIdleStrength; }
    float HalfStrength() const { return FHalfStrength; }
    float FullStrength() const { return FFullStrength; }
    // Neither lit nor popup-active; exactly one of them; both.
    const TBitmap& IdleLook() const { return FIdleLook; }
    const TBitmap& HalfLook() const { return FHalfLook; }
    const TBitmap& FullLook() const { return FFullLook; }

    // The mouse has entered the circle or its group, and the group's popup
    // has not closed since.
    bool Lit() const { return FLit; }
    void SetLit(bool Value);
    // Lit no more; the group's popup has closed.
    void Unlight() { SetLit(false); }
    // The group's popup window is the active window.
    bool PopupActive() const { return FPopupActive; }
    // Brings the highlight to the front of its parent's children; with
    // Relay, the rest of its group on a board image follows.
    void SetPopupActive(bool Value, bool Relay);
    // The popup stays open when the mouse leaves the circle.
    bool Pinned() const { return FPinned; }
    void SetPinned(bool Value) { FPinned = Value; }
    // The board's keyboard focus is on this circle (TBoardImage::FocusNextPart):
    // it shows the focus cue round its looks.
    bool HasKeyboardFocus() const;
    // The parent board image's menu as it was when the menu was joined.
    TMainMenu* HostMenu() const { return FHostMenu; }
    // Takes the parent board image's menu as the host menu and adds the
    // group's entry to it, once: the board has it done before its own first
    // paint, so the menu bar's first frame shows the entries and no frame
    // changes the bar; a highlight added later joins at its first paint.
    void JoinHostMenu();

    // This highlight's popup window, built on first need, then hidden
    // between uses; none while another member of the group owns the popup.
    TPopupForm* Popup() const { return FPopup; }
    // Shows the popup, building it unless a window of its caption and type
    // exists already: a group has one popup.
    void OpenPopup();
    // Keeps the group's popup open until it is closed, and checks the
    // group's menu entry.
    void PinGroup();
    void PinPopup();
    // The popup's OnClose: the check mark goes and the group goes dark.
    void PopupClosed(TObject* Sender, TCloseAction& Action);
    // Fires OnClick, then pins the group.
    void Click() override;

    // Adds the group's entry under the menu of the highlight's type in the
    // host menu, and that menu if needed; run as the menu is joined.
    void AddMenuEntry();
    // Sets or clears the check mark of the group's entry.
    void CheckMenuEntry(bool Value);
    // A checked entry closes the group's popup; otherwise, or when a
    // highlight is the sender, the popup opens pinned.
    void MenuEntryClick(TObject* Sender);
    // The popup's buttons: close it and open the entry before or after this
    // group's in the menu, round at either end; or just close it.
    void PreviousClick(TObject* Sender);
    void NextClick(TObject* Sender);
    void DoneClick(TObject* Sender);

    // Visits the highlights under the same parent with the same title and
    // type, this one included, by index up to the child count at the start.
    void WalkGroup(const std::function<void(TBoardHighlight*)>& Visit) const;

    // Tints Bitmap, which holds the background, with the ring of an ellipse
    // filling (0, 0, MaxX + 1, MaxY + 1) of its device pixels: the inner disc
    // faintly, a band near the rim strongly, its middle fading to white with
    // WhiteCore.
    static void BlendRing(TBitmap& Bitmap, int MaxX, int MaxY, float Strength, TColor Color, bool WhiteCore);
    // The control as a highlight, recognised by class name: a class derived
    // from the highlight is not one.
    static TBoardHighlight* AsHighlight(TControl* Control);
    // Every "&" removed, doubled ones included.
    static QString StripAmpersands(const QString& Text);
    // Text without its leading characters up to the first letter or
    // underscore and without any later character an identifier cannot hold.
    static QString MakeIdentifier(const QString& Text);

protected:
    void Paint() override;
    // CM_MOUSEENTER and CM_MOUSELEAVE; their WParam is RelayedByGroup when
    // another member of the group passes the event on.
    void WndProc(TMessage& Message) override;

private:
    void PrepareOnFirstPaint();
    void RenderLooks();
    const TBitmap& SelectedLook() const;
    // Visits the highlights among the parent's children, this one included.
    void WalkHighlights(const std::function<void(TBoardHighlight*)>& Visit) const;
    bool InGroupWith(const TBoardHighlight* Other) const;
    bool OnBoardImage() const;
    // The group on a board image; under any other parent groups do not
    // exist and only this highlight is visited.
    void WalkBoardGroup(const std::function<void(TBoardHighlight*)>& Visit);
    void MouseEnter(WPARAM RelayFlag);
    void MouseLeave(WPARAM RelayFlag);
    QString TypeCaption() const;
    // Makes the menu of the highlight's type and puts it before the menus
    // that follow it.
    TMenuItem* InsertTypeMenu();
    // The group's entry: the first item captioned with the title under a
    // menu of the highlight's type.
    TMenuItem* MenuEntry() const;
    void StepBy(int Offset);
    // A highlight of another group that holds Panel, if any.
    const TBoardHighlight* HolderInOtherGroup(const TRadioPanel* Panel) const;
    void OfferPanelToGroup();

    TBitmap FIdleLook;
    TBitmap FFullLook;
    TBitmap FHalfLook;
    float FIdleStrength = 0;
    float FFullStrength = 0;
    float FHalfStrength = 0;
    TColor FRingColor = clBlack;
    // Ordinal 0 until the constructor applies the default.
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    QPointer<TPopupForm> FPopup;
    QString FTitle;
    QString FPopupCaption;
    QString FMenuNameBase;
    QPointer<TMainMenu> FHostMenu;
    bool FJoinedHostMenu = false;
    bool FPrepared = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    QPointer<TRadioPanel> FRadioPanel;
    bool FPopupActive = false;
};

// The relay flag of CM_MOUSEENTER and CM_MOUSELEAVE: a member of the group
// passes the event on, which is acted on but not passed further.
inline constexpr WPARAM RelayedByGroup = 1;
