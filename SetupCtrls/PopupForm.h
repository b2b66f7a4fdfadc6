#pragma once
// The popup window of a highlight: a small stay-on-top tool window with the
// setting panel, its explanation text beneath, the Previous, Next and Done
// buttons and an empty status strip. The highlight that builds it owns it and
// hides it between uses.

#include "ComCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

class TBoardHighlight;
class TRadioPanel;

class TPopupForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TStatusBar* PopupStatus READ PopupStatus)
public:
    // Lays the window out around Highlight's setting panel, which moves in,
    // and places it where the panel lay on the main window.
    explicit TPopupForm(TBoardHighlight* Highlight);

    TStatusBar* PopupStatus() const { return FPopupStatus; }
    TBoardHighlight* Highlight() const { return FHighlight; }
    TButton* DoneButton() const { return FDoneButton; }
    // The popup closes when the mouse leaves it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool Value) { FCloseOnLeave = Value; }
    // The mouse cursor lies on the window, frame and caption bar included.
    bool CursorInside() const;

protected:
    // WM_ACTIVATE lights the group's circles fully while the popup is the
    // active window; a leave closes the popup once CloseOnLeave is set.
    void WndProc(TMessage& Message) override;

private:
    // Where the panel lay on the main window; no panel lies at the origin.
    TPoint TakePanel(TRadioPanel* Panel);
    void KeepFirstSizeAsMinimum();
    void PlaceFrom(TPoint PanelPlace, bool HasPanel);
    void AddStatusStrip();
    void AddButtons();
    void AddMemo(int MemoHeight, const TRadioPanel* Panel);
    void KeepOnScreen();

    TStatusBar* FPopupStatus = nullptr;
    TBoardHighlight* FHighlight;
    bool FCloseOnLeave = false;
    TButton* FDoneButton = nullptr;
};
