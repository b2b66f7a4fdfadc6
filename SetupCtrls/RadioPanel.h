#pragma once
// The container of one setting: its explanation text and the controls that
// choose the value. A highlight moves it into its popup window; it may also
// turn the two-pin jumpers placed on it into a radio group.

#include "Strings.h"
#include "WinControl.h"

#include <memory>

class TRadioPanel : public TCustomPanel {
    Q_OBJECT
    // A layout cannot give the panel a caption, nor anchors before it is in
    // its popup; the font comes from the parent and keys go to the controls inside.
    Q_CLASSINFO("Unpublished", "Caption,Anchors,Font,OnKeyPress")
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE SetRadioEnabled)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE SetMemoHeight)
    Q_PROPERTY(Types::TAnchors FinalAnchors READ FinalAnchors WRITE SetFinalAnchors)
    Q_PROPERTY(TRadioPanelChangeEvent OnRadioChange READ OnRadioChange WRITE SetOnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
public:
    explicit TRadioPanel(TComponent* Owner);
    ~TRadioPanel() override;

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool Value) { FRadioEnabled = Value; }
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value);
    // Height of the text box the popup places under the panel.
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int Value) { FMemoHeight = Value; }
    // The anchors the panel takes once it is inside its popup.
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors Value);
    bool InPopup() const { return FInPopup; }
    void SetInPopup(bool Value) { FInPopup = Value; }

    TRadioPanelChangeEvent OnRadioChange() const { return FOnRadioChange; }
    void SetOnRadioChange(const TRadioPanelChangeEvent& Value) { FOnRadioChange = Value; }
    // Handed over to the popup window when the popup is built.
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }

    // The radio step: Jumper ends closed, every other two-pin jumper on the
    // panel open. Called by a jumper's click after it flipped itself.
    void SelectJumper(TControl* Jumper);

private:
    bool FRadioEnabled = false;
    TRadioPanelChangeEvent FOnRadioChange;
    std::unique_ptr<TStrings> FLines;
    int FMemoHeight = 58;
    TNotifyEvent FOnActivate, FOnDeactivate;
    TAnchors FFinalAnchors = TAnchors(akLeft) | akTop;
    bool FInPopup = false;
};
