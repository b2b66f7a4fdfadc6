#pragma once
// The card photograph: a panel that draws a picture instead of itself, keeps
// itself centred in its parent and remembers where the layout first put it.

#include "BoardHighlight.h"
#include "Picture.h"
#include "Menus.h"
#include "WinControl.h"

#include <memory>
#include <vector>

class TBoardImage : public TCustomPanel {
    Q_OBJECT
    // It draws a picture instead of the panel; the focus it takes by Tab is
    // its circles', whatever a layout says.
    Q_CLASSINFO("Unpublished", "Color,ParentColor,Font,ParentFont,Caption,BevelOuter,BevelInner,BevelWidth,"
                               "BorderWidth,BorderStyle,TabOrder,TabStop,OnEnter,OnExit,OnKeyPress,"
                               "OnCanResize,OnConstrainedResize,OnResize")
    // The highlight that WM_SHOWFIRSTPOPUP opens and pins.
    Q_PROPERTY(TBoardHighlight* First READ First WRITE SetFirst)
    // The menu the highlights add their entries to; not used here.
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE SetCenterOnForm)
    // Kept because layouts store it; it changes no drawing and no place.
    Q_PROPERTY(bool Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
public:
    explicit TBoardImage(TComponent* Owner);
    ~TBoardImage() override;

    TBoardHighlight* First() const { return FFirst; }
    void SetFirst(TBoardHighlight* Value) { FFirst = Value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value) { FMenu = Value; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool Value) { FCenterOnForm = Value; }
    bool Scale() const { return FScale; }
    void SetScale(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value);

    // Left and Top where the layout put the control, before any centring.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    bool DesignPositionCaptured() const { return FDesignPositionCaptured; }

    // Where the picture is drawn, in the control's coordinates.
    TRect PictureRect() const;
    // Asked when AutoSize is switched on: the picture's size, except in a
    // designer with an empty picture.
    bool CanAutoSize(int& NewWidth, int& NewHeight) const;
    // The palette query, kept with the palette step: none in true colour.
    HPALETTE GetPalette() const;

    // The circle Tab has brought the keyboard to, which Space and Enter
    // press as a click does; it keeps it while the focus is away, for its
    // return. None before the first Tab.
    TBoardHighlight* FocusedHighlight() const { return FFocusedHighlight; }
    // Whether that circle has the focus now, and shows it.
    bool HighlightFocused(const TBoardHighlight* Highlight) const;
    // Once the keyboard has been used, a circle clicked is where it goes on from.
    void HighlightClicked(TBoardHighlight* Highlight);
    // Tab steps through the circles in the order they were made, which the
    // menu and the guided tour follow too.
    bool FocusNextPart(bool Forward, bool Wrap) override;
    bool WantsKey(QChar Key) const override;
    void KeyPress(QChar& Key) override;

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void ParentResized() override;
    void BeforeFirstPaint() override;

private:
    void ApplyPicture();
    bool NotifyPalette();
    void PlaceOnParent();
    void CaptureDesignPosition();
    void CentreOnParent();
    void ShowFirstPopup(const TMessage& Message);
    void SetAndApply(bool& Field, bool Value);
    // The visible, enabled circles on the board in the order they were made:
    // the child list changes as circles come to the front.
    std::vector<TBoardHighlight*> TabCircles() const;
    void FocusHighlight(TBoardHighlight* Highlight);
    void FocusChanged(WPARAM How, bool Got);

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FPainting = false;
    bool FScale = true;
    QPointer<TMainMenu> FMenu;
    bool FCenterOnForm = true;
    bool FDesignPositionCaptured = false;
    QPointer<TBoardHighlight> FFirst;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FAutoSize = true;
    QPointer<TBoardHighlight> FFocusedHighlight;
};
